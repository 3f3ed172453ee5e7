#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace Platform {

// AES in CBC mode with PKCS7 padding. The key size picks the variant: 16 bytes AES-128, 24 bytes
// AES-192, 32 bytes AES-256; the initialisation vector is one 16-byte block. Wrong sizes, broken
// cipher text and wrong keys (which show as bad padding) are failures with a message.
class Aes {
public:
    static constexpr std::size_t BlockSize = 16;

    static ValueResult<std::vector<std::uint8_t>> EncryptCbc(std::span<const std::uint8_t> plain,
                                                             std::span<const std::uint8_t> key,
                                                             std::span<const std::uint8_t> iv);
    static ValueResult<std::vector<std::uint8_t>> DecryptCbc(std::span<const std::uint8_t> cipher,
                                                             std::span<const std::uint8_t> key,
                                                             std::span<const std::uint8_t> iv);

    // The text's UTF-8 bytes, cut to `length` or filled up with zero bytes to it: how keys are
    // made from pass phrases.
    static std::vector<std::uint8_t> KeyFromText(std::string_view text, std::size_t length);
    // Bytes from the system's secure random source (fresh initialisation vectors).
    static ValueResult<std::vector<std::uint8_t>> RandomBytes(std::size_t count);

    // A text's UTF-8 bytes encrypted, as Base64; and the way back, the decrypted bytes as text.
    static ValueResult<std::string> EncryptTextToBase64(std::string_view plainText,
                                                        std::span<const std::uint8_t> key,
                                                        std::span<const std::uint8_t> iv);
    static ValueResult<std::string> DecryptBase64ToText(std::string_view base64,
                                                        std::span<const std::uint8_t> key,
                                                        std::span<const std::uint8_t> iv);

    static std::span<const std::uint8_t> BytesOf(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

} // namespace Platform
