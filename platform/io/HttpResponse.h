#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// How a request failed, in the classes game code tells apart.
enum class HttpError {
    None,       // a response with a status below 400
    Connection, // no answer: refused, name not found, timed out, TLS or certificate failure, cut off
    Status,     // the server answered with a status of 400 or more (body kept)
    Other,      // refused address, bad address, local failure
};

// The outcome of one request, complete when it is delivered.
struct HttpResponse {
    HttpError error = HttpError::Other;
    long statusCode = 0; // 0 when no status line arrived
    std::string message; // what went wrong; empty on success
    std::vector<std::uint8_t> body;

    bool Succeeded() const { return error == HttpError::None; }
    std::string Text() const { return std::string(body.begin(), body.end()); }
};

} // namespace Platform
