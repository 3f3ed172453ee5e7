#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace Platform {

// Standard Base64 (RFC 4648 alphabet with "=" padding).
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view text);
    // White space (space, tab, CR, LF) is skipped; anything else outside the alphabet, a length
    // that is not a multiple of four or misplaced padding is a failure naming the fault.
    static ValueResult<std::vector<std::uint8_t>> Decode(std::string_view text);
};

} // namespace Platform
