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
    // The decrypted text, or a failure naming the fault: not Base64, not whole cipher blocks, or
    // bad padding (what a wrong key or a damaged text shows as).
    static Platform::ValueResult<std::string> TryDecrypt(std::string_view encryptedText, std::string_view key);
    // The same as a text: `result` hears once, true with the text, or false on a failure (logged as
    // "Decode Exception: ...") with the empty text.
    static std::string Decrypt(std::string_view encryptedText, std::string_view key, const ResultCallback& result = {});

    static std::string EncryptNetworkMessage(std::string_view plainText, std::string_view key);
    static std::string DecryptNetworkMessage(std::string_view encryptedText, std::string_view key);

    // 32 upper-case hexadecimal digits.
    static std::string GetMD5Hash(std::string_view plainText);
    static std::string GetMD5Hash(std::span<const std::uint8_t> plainBytes);

    static std::string EncryptWithChecksum(std::string_view plainText, std::string_view key);
    // The text when it decrypts to "<MD5 of the text>,<text>"; otherwise a failure naming the
    // fault: the decryption's own, no checksum before a comma, or a checksum that does not match.
    static Platform::ValueResult<std::string> TryDecryptWithChecksum(std::string_view encryptedText,
                                                                     std::string_view key);
    // The same as a truth value, with the text in `result` (none on failure, which is logged).
    static bool DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                    std::optional<std::string>& result);
};

} // namespace Tovrik::FilesManager
