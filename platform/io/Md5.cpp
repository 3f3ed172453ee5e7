/*
 * Turns bytes or a text into MD5 digits, two for each digest byte with the high half first. The
 * text overload only views its characters as bytes and passes them on, so digest, letter case and
 * failure are handled in one place.
 */
#include "platform/io/Md5.h"

#include <openssl/err.h>
#include <openssl/evp.h>

namespace Platform {

ValueResult<std::string> Md5::Hex(std::span<const std::uint8_t> bytes, HexCase hexCase) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest fails only where the build forbids MD5 (FIPS-only providers).
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        // Empties the thread's OpenSSL error queue, so a later unrelated check does not pick up
        // this failure.
        ERR_clear_error();
        return ValueResult<std::string>::Failure("MD5 is not available in this build of the crypto library");
    }
    const char* digits = hexCase == HexCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text += digits[digest[i] >> 4];
        text += digits[digest[i] & 15];
    }
    return ValueResult<std::string>::Success(std::move(text));
}

ValueResult<std::string> Md5::Hex(std::string_view text, HexCase hexCase) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), hexCase);
}

} // namespace Platform
