#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/io/Result.h"

namespace Platform {

enum class HexCase { Lower, Upper };

// MD5 digests as 32 hexadecimal digits without separators. A checksum, not a protection.
class Md5 {
public:
    static ValueResult<std::string> Hex(std::span<const std::uint8_t> bytes,
                                        HexCase hexCase = HexCase::Lower);
    // Of the text's UTF-8 bytes.
    static ValueResult<std::string> Hex(std::string_view text, HexCase hexCase = HexCase::Lower);
};

} // namespace Platform
