/*
 * Encrypts and decrypts byte blocks with OpenSSL's AES in CBC mode. Both directions go through
 * Transform, which checks the sizes, lets the cipher work in two steps (all the input, then the
 * last padded block) and cuts the output to what was written. Errors come back as failed results
 * with a message. The text functions wrap this with Base64; the initialisation vector is not part
 * of their output, so the caller must keep it for decryption.
 */
#include "platform/io/Aes.h"

#include <limits>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/io/Base64.h"

namespace Platform {
namespace {

using Bytes = std::vector<std::uint8_t>;
using BytesResult = ValueResult<Bytes>;

// Lets a unique_ptr free the cipher context on each of Transform's ways out.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// The library's own reason for the last failure, and its error queue left empty for the next call.
std::string OpenSslReason() {
    // Takes the oldest queued error; the rest are dropped, so that they are not reported for a
    // later call.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return "unknown cipher error";
    }
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return buffer;
}

const EVP_CIPHER* CipherFor(std::size_t keySize) {
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

BytesResult Transform(std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                      std::span<const std::uint8_t> iv, bool encrypt) {
    const char* action = encrypt ? "AES encryption failed: " : "AES decryption failed: ";
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (cipher == nullptr) {
        return BytesResult::Failure(std::string(action) + "the key has " + std::to_string(key.size()) +
                                    " bytes; 16, 24 or 32 are needed");
    }
    if (iv.size() != Aes::BlockSize) {
        return BytesResult::Failure(std::string(action) + "the initialisation vector has " +
                                    std::to_string(iv.size()) + " bytes; 16 are needed");
    }
    // Only decryption needs this: padding adds 1 to 16 bytes, so cipher text is at least one
    // block, while empty plain text is allowed and becomes 16 bytes.
    if (!encrypt && (input.empty() || input.size() % Aes::BlockSize != 0)) {
        return BytesResult::Failure(std::string(action) + "the cipher text has " +
                                    std::to_string(input.size()) +
                                    " bytes, not a whole number of 16-byte blocks");
    }
    // OpenSSL takes lengths as int. Keeping one block below the limit means that the padded total,
    // added up as int further down, cannot overflow.
    if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - Aes::BlockSize) {
        return BytesResult::Failure(std::string(action) + "the input is too large");
    }

    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return BytesResult::Failure(action + OpenSslReason());
    }
    // One spare block holds the padding: 16 bytes of plain text become 32.
    Bytes output(input.size() + Aes::BlockSize);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1) {
        return BytesResult::Failure(action + OpenSslReason());
    }
    int finalWritten = 0;
    // Writes behind what the update step produced. For 20 bytes of plain text the update gives 16
    // bytes and this call 16 more; decrypting those 32 gives 16 and then 4.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        ERR_clear_error();
        // The only way the last block fails on decryption: its padding is not PKCS7, which is
        // what a wrong key or a damaged text looks like.
        return BytesResult::Failure(std::string(action) + (encrypt
                                                               ? "could not finish the last block"
                                                               : "bad padding (wrong key or damaged data)"));
    }
    // Drops the unused end of the buffer; after decryption that includes the room the padding
    // took.
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return BytesResult::Success(std::move(output));
}

} // namespace

BytesResult Aes::EncryptCbc(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv) {
    return Transform(plain, key, iv, true);
}

BytesResult Aes::DecryptCbc(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                            std::span<const std::uint8_t> iv) {
    return Transform(cipher, key, iv, false);
}

// Counts bytes, not characters, so a cut may fall inside a UTF-8 character. "abc" with length 16
// gives three bytes and 13 zeros.
Bytes Aes::KeyFromText(std::string_view text, std::size_t length) {
    Bytes key(length, 0);
    const std::size_t count = text.size() < length ? text.size() : length;
    for (std::size_t i = 0; i < count; ++i) {
        key[i] = static_cast<std::uint8_t>(text[i]);
    }
    return key;
}

BytesResult Aes::RandomBytes(std::size_t count) {
    Bytes bytes(count);
    // RAND_bytes takes an int count, so a larger one is refused before the cast. Zero bytes
    // succeed with an empty result and no call.
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return BytesResult::Failure("too many random bytes asked for");
    }
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        return BytesResult::Failure("no secure random bytes: " + OpenSslReason());
    }
    return BytesResult::Success(std::move(bytes));
}

ValueResult<std::string> Aes::EncryptTextToBase64(std::string_view plainText,
                                                  std::span<const std::uint8_t> key,
                                                  std::span<const std::uint8_t> iv) {
    auto encrypted = EncryptCbc(BytesOf(plainText), key, iv);
    if (!encrypted) {
        return ValueResult<std::string>::Failure(encrypted.message);
    }
    return ValueResult<std::string>::Success(Base64::Encode(encrypted.value));
}

// Undoes the steps in reverse and stops at the first failure, so the message tells whether the
// Base64 or the cipher was at fault. The bytes are not checked to be valid UTF-8.
ValueResult<std::string> Aes::DecryptBase64ToText(std::string_view base64, std::span<const std::uint8_t> key,
                                                  std::span<const std::uint8_t> iv) {
    auto cipher = Base64::Decode(base64);
    if (!cipher) {
        return ValueResult<std::string>::Failure(cipher.message);
    }
    auto plain = DecryptCbc(cipher.value, key, iv);
    if (!plain) {
        return ValueResult<std::string>::Failure(plain.message);
    }
    return ValueResult<std::string>::Success(std::string(plain.value.begin(), plain.value.end()));
}

} // namespace Platform
