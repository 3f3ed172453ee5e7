#pragma once

#include <string>
#include <utility>

namespace Platform {

// The outcome of a platform operation that can fail: game code checks `ok` (or the result itself)
// and shows or logs `message`, which names what went wrong. Platform code never lets a library
// exception through; it turns it into one of these.
struct Result {
    bool ok = true;
    std::string message;

    static Result Success() { return {}; }
    static Result Failure(std::string message) { return {false, std::move(message)}; }

    explicit operator bool() const { return ok; }
};

// A result that carries a value when it succeeded; on failure `value` holds its default.
template <class T> struct ValueResult {
    bool ok = true;
    std::string message;
    T value{};

    static ValueResult Success(T value) { return {true, {}, std::move(value)}; }
    static ValueResult Failure(std::string message) { return {false, std::move(message), T{}}; }

    explicit operator bool() const { return ok; }
};

} // namespace Platform
