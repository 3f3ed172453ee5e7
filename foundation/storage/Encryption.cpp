/*
 * Encrypts text or bytes into Base64 and back under a text key, with an optional checksum inside
 * the encrypted text. The text-level functions share two cores: the byte overload of Encrypt, and
 * TryDecrypt, which reports failure as a result and logs nothing. The wrappers differ in how they
 * report a failure: by log level, callback, empty string or bool. The checksum pair adds its own
 * layout on top, so a text written by EncryptWithChecksum should be read by its counterpart.
 */
#include "foundation/storage/Encryption.h"

#include "platform/core/Log.h"
#include "platform/io/Aes.h"
#include "platform/io/Base64.h"
#include "platform/io/Md5.h"

namespace Tovrik::FilesManager {

using Platform::Aes;
using Platform::ValueResult;

Encryption::RijndaelManaged Encryption::GetRijndaelManaged(std::string_view secretKey) {
    auto key = Aes::KeyFromText(secretKey, KeySize);
    return {key, key};
}

ValueResult<std::vector<std::uint8_t>> Encryption::Encrypt(std::span<const std::uint8_t> plainBytes,
                                                           const RijndaelManaged& cipher) {
    return Aes::EncryptCbc(plainBytes, cipher.key, cipher.iv);
}

ValueResult<std::vector<std::uint8_t>> Encryption::Decrypt(std::span<const std::uint8_t> encryptedData,
                                                           const RijndaelManaged& cipher) {
    return Aes::DecryptCbc(encryptedData, cipher.key, cipher.iv);
}

std::string Encryption::Encrypt(std::string_view plainText, std::string_view key, const ResultCallback& result) {
    return Encrypt(Aes::BytesOf(plainText), key, result);
}

// Failure is logged and gives an empty string, so callers should check for that before storing or
// sending the result.
std::string Encryption::Encrypt(std::span<const std::uint8_t> plainBytes, std::string_view key, const ResultCallback&) {
    auto encrypted = Encrypt(plainBytes, GetRijndaelManaged(key));
    if (!encrypted.ok) {
        Platform::Log::Error("[Encryption] Encrypt: " + encrypted.message);
        return {};
    }
    return Platform::Base64::Encode(encrypted.value);
}

// Undoes the steps of Encrypt in reverse order, Base64 first and then the cipher. The decrypted
// bytes become the string as they are, with no check of their text encoding.
ValueResult<std::string> Encryption::TryDecrypt(std::string_view encryptedText, std::string_view key) {
    auto bytes = Platform::Base64::Decode(encryptedText);
    if (!bytes.ok) {
        return ValueResult<std::string>::Failure("not Base64: " + bytes.message);
    }
    auto plain = Decrypt(bytes.value, GetRijndaelManaged(key));
    if (!plain.ok) {
        return ValueResult<std::string>::Failure(plain.message);
    }
    return ValueResult<std::string>::Success(std::string(plain.value.begin(), plain.value.end()));
}

std::string Encryption::Decrypt(std::string_view encryptedText, std::string_view key, const ResultCallback& result) {
    auto plain = TryDecrypt(encryptedText, key);
    if (!plain.ok) {
        Platform::Log::Warning("Decode Exception: " + plain.message);
    }
    // The callback is optional. It runs on success and failure alike, before the text is returned.
    if (result) {
        result(plain.ok);
    }
    return plain.value;
}

std::string Encryption::EncryptNetworkMessage(std::string_view plainText, std::string_view key) {
    return Encrypt(plainText, key);
}

// Unlike Decrypt, this logs an error and has no callback, so the caller cannot tell a failure from
// a message that was empty.
std::string Encryption::DecryptNetworkMessage(std::string_view encryptedText, std::string_view key) {
    auto plain = TryDecrypt(encryptedText, key);
    if (!plain.ok) {
        Platform::Log::Error("Decode Exception:" + plain.message);
        return {};
    }
    return plain.value;
}

std::string Encryption::GetMD5Hash(std::string_view plainText) { return GetMD5Hash(Aes::BytesOf(plainText)); }

// The upper-case form matters, because TryDecryptWithChecksum compares the digits character by
// character. A failed hash gives an empty string.
std::string Encryption::GetMD5Hash(std::span<const std::uint8_t> plainBytes) {
    auto digest = Platform::Md5::Hex(plainBytes, Platform::HexCase::Upper);
    return digest.ok ? digest.value : std::string();
}

// The layout inside the encryption is hash, comma, text. For "abc" it is
// "900150983CD24FB0D6963F7D28E17F72,abc".
std::string Encryption::EncryptWithChecksum(std::string_view plainText, std::string_view key) {
    return Encrypt(GetMD5Hash(plainText) + "," + std::string(plainText), key);
}

ValueResult<std::string> Encryption::TryDecryptWithChecksum(std::string_view encryptedText, std::string_view key) {
    auto plain = TryDecrypt(encryptedText, key);
    if (!plain.ok) {
        return plain;
    }
    // The hash consists of hex digits, so the first comma is the separator and later ones belong
    // to the text: "HASH,a,b" yields "a,b". A comma at position 0 means the hash is empty, which
    // is refused.
    const std::size_t comma = plain.value.find(',');
    if (comma == std::string::npos || comma == 0) {
        return ValueResult<std::string>::Failure("no checksum before a comma");
    }
    std::string text = plain.value.substr(comma + 1);
    // Catches a text that decrypted without an error but does not match what was hashed.
    if (plain.value.compare(0, comma, GetMD5Hash(text)) != 0) {
        return ValueResult<std::string>::Failure("checksum mismatch");
    }
    return ValueResult<std::string>::Success(std::move(text));
}

bool Encryption::DecryptWithChecksum(std::string_view encryptedText, std::string_view key,
                                     std::optional<std::string>& result) {
    // Cleared first, so a failed call cannot leave the caller with an earlier value. After success
    // the optional is set even if the text is empty.
    result.reset();
    auto checked = TryDecryptWithChecksum(encryptedText, key);
    if (!checked.ok) {
        Platform::Log::Warning("[Encryption] DecryptWithChecksum: " + checked.message);
        return false;
    }
    result = std::move(checked.value);
    return true;
}

} // namespace Tovrik::FilesManager
