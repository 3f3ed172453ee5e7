#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace Tovrik::FilesManager {

// AES-128 in CBC mode with PKCS7 padding under a key made from a text (its first 16 UTF-8 bytes,
// filled up with zero bytes), the same 16 bytes serving as the initialisation vector; MD5 digests;
// and a text format carrying its own checksum. The fixed vector makes equal texts give equal
// cipher texts: this hides game texts from casual reading, it does not protect secrets.
class Encryption {
public:
    static constexpr std::size_t KeySize = 16;

    struct RijndaelManaged {
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> iv;
    };
    using ResultCallback = std::function<void(bool)>;

    static RijndaelManaged GetRijndaelManaged(std::string_view secretKey);
    static Platform::ValueResult<std::vector<std::uint8_t>> Encrypt(std::span<const std::uint8_t> plainBytes,
                                                                    const RijndaelManaged& cipher);
    static Platform::ValueResult<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> encryptedData,
                                                                    const RijndaelManaged& cipher);

    // Base64 of the encrypted UTF-8 bytes; empty if the cipher fails. `result` is not called.
    static std::string Encrypt(std::string_view plainText, std::string_view key, const ResultCallback& result = {});
    static std::string Encrypt(std::span<const std::uint8_t> plainBytes, std::string_view key,
                               const ResultCallback& result = {});
    // The decrypted text. `result` hears true once the Base64 decodes, and false on any failure
    // (logged as "Decode Exception: ..."), which gives the empty text.
    static std::string Decrypt(std::string_view encryptedText, std::string_view key, const ResultCallback& result = {});

    static std::string EncryptNetworkMessage(std::string_view plainText, std::string_view key);
    static std::string DecryptNetworkMessage(std::string_view encryptedText, std::string_view key);

    // 32 upper-case hexadecimal digits.
    static std::string GetMD5Hash(std::string_view plainText);
    static std::string GetMD5Hash(std::span<const std::uint8_t> plainBytes);

    static std::string EncryptWithChecksum(std::string_view plainText, std::string_view key);
    // True, with the text, when it decrypts to "<MD5 of the text>,<text>"; otherwise false and none.
    static bool DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                    std::optional<std::string>& result);

private:
    static Platform::ValueResult<std::string> TryDecrypt(std::string_view encryptedText, std::string_view key,
                                                         const ResultCallback& result);
};

} // namespace Tovrik::FilesManager
