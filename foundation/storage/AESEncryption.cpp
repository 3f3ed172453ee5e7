/*
 * Turns text into a Base64 pair of vector and ciphertext, and back, using the platform's AES
 * helpers. The two parts travel separately, so decryption needs the vector from the same Encrypt
 * call along with the pass phrase. Each helper result that can fail is checked or passed on, and
 * its message reaches the caller.
 */
#include "foundation/storage/AESEncryption.h"

#include "platform/io/Aes.h"
#include "platform/io/Base64.h"

namespace Tovrik::Crypto {

using Platform::Aes;
using Platform::ValueResult;

ValueResult<AESEncryption::AESEncryptedText> AESEncryption::Encrypt(std::string_view plainText,
                                                                    std::string_view password) {
    auto iv = Aes::RandomBytes(Aes::BlockSize);
    if (!iv.ok) {
        return ValueResult<AESEncryptedText>::Failure(iv.message);
    }
    // Decrypt derives the key the same way and with the same KeySize; changing one side alone
    // makes existing texts unreadable.
    auto key = Aes::KeyFromText(password, KeySize);
    auto cipher = Aes::EncryptTextToBase64(plainText, key, iv.value);
    if (!cipher.ok) {
        return ValueResult<AESEncryptedText>::Failure(cipher.message);
    }
    return ValueResult<AESEncryptedText>::Success({Platform::Base64::Encode(iv.value), std::move(cipher.value)});
}

ValueResult<std::string> AESEncryption::Decrypt(const AESEncryptedText& encryptedText, std::string_view password) {
    return Decrypt(encryptedText.EncryptedText, encryptedText.IV, password);
}

ValueResult<std::string> AESEncryption::Decrypt(std::string_view encryptedText, std::string_view iv,
                                                 std::string_view password) {
    auto ivBytes = Platform::Base64::Decode(iv);
    if (!ivBytes.ok) {
        // The prefix tells a malformed vector apart from a problem with the encrypted text.
        return ValueResult<std::string>::Failure("initialisation vector: " + ivBytes.message);
    }
    auto key = Aes::KeyFromText(password, KeySize);
    return Aes::DecryptBase64ToText(encryptedText, key, ivBytes.value);
}

} // namespace Tovrik::Crypto
