#pragma once

#include <string>
#include <string_view>

#include "platform/io/Result.h"

namespace Tovrik::Crypto {

// Text encryption under a pass phrase: AES-256 in CBC mode with PKCS7 padding, a fresh random
// initialisation vector per call, both parts in Base64.
class AESEncryption {
public:
    static constexpr std::size_t KeySize = 32;

    struct AESEncryptedText {
        std::string IV;
        std::string EncryptedText;
    };

    static Platform::ValueResult<AESEncryptedText> Encrypt(std::string_view plainText, std::string_view password);
    static Platform::ValueResult<std::string> Decrypt(const AESEncryptedText& encryptedText, std::string_view password);
    // A wrong pass phrase, a wrong vector or a damaged text is a failure with a message.
    static Platform::ValueResult<std::string> Decrypt(std::string_view encryptedText, std::string_view iv,
                                                      std::string_view password);
};

} // namespace Tovrik::Crypto
