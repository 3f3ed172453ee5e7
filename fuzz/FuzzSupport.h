#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What every fuzz target shares: the shipped content as the content folder and no log output
// (the readers log every fault they find, which would drown the fuzzer's own report), both set
// up by FuzzSupport.cpp before the first input, and checks that stop the run on the input that
// broke them.
namespace FuzzSupport {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A promise the reader must keep for every input; a broken one aborts, so libFuzzer keeps the
// input as a crash.
inline void Check(bool holds, std::string_view what) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

} // namespace FuzzSupport
