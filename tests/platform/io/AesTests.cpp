/*
 * Tests AES in CBC mode against published vectors, then its padding, failure results, text keys
 * and Base64 text helpers. Hex strings are turned into bytes by one helper and used as keys,
 * initialisation vectors and texts. Operations that can fail return a result which is tested as a
 * boolean and carries a value and a message, so the tests check success before using the value.
 * Fixed vectors make the encrypted output repeatable; random ones are used where only the round
 * trip matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/io/Aes.h"

using namespace Platform;

namespace {

// Reads two digits per byte. Testing i + 1 against the size keeps an empty string from reading
// anything and drops a lone last digit: "0a1" gives the single byte 0x0a.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

const std::string NistIv = "000102030405060708090a0b0c0d0e0f";
// 128 hex digits, so 64 bytes or exactly four blocks.
const std::string NistPlain = "6bc1bee22e409f96e93d7e117393172a"
                              "ae2d8a571e03ac9c9eb76fac45af8e51"
                              "30c81c46a35ce411e5fbc1191a0a52ef"
                              "f69f2445df4f9b17ad2b417be66c3710";

// Key and cipher are hex text. The length of the key selects the variant: 32 digits are 16 bytes
// for AES-128, 64 digits are 32 bytes for AES-256.
struct KnownAnswer {
    const char* name;
    std::string key;
    std::string cipher;
};

// NIST SP 800-38A, F.2.1 and F.2.5 (CBC-AES128 and CBC-AES256 encryption).
const KnownAnswer KnownAnswers[] = {
    {"AES-128", "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
    {"AES-256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
};

TEST(AesTest, MatchesNistCbcVectorsAndRoundTrips) {
    for (const KnownAnswer& vector : KnownAnswers) {
        SCOPED_TRACE(vector.name);
        const auto key = FromHex(vector.key);
        const auto iv = FromHex(NistIv);
        const auto plain = FromHex(NistPlain);
        const auto expected = FromHex(vector.cipher);

        const auto encrypted = Aes::EncryptCbc(plain, key, iv);
        ASSERT_TRUE(encrypted) << encrypted.message;
        // Four whole blocks in, so PKCS7 adds one block of padding after the standard's output.
        ASSERT_EQ(encrypted.value.size(), plain.size() + Aes::BlockSize);
        // The size check above guarantees 80 bytes, so taking the first 64 stays in range. The
        // last 16 are padding and have no counterpart in the published output.
        EXPECT_EQ(std::vector<std::uint8_t>(encrypted.value.begin(), encrypted.value.begin() + 64), expected);

        const auto decrypted = Aes::DecryptCbc(encrypted.value, key, iv);
        ASSERT_TRUE(decrypted) << decrypted.message;
        EXPECT_EQ(decrypted.value, plain);
    }
}

TEST(AesTest, PadsEveryLength) {
    const auto key = Aes::KeyFromText("sixteen byte key", 16);
    const auto iv = FromHex(NistIv);
    // The lengths lie on both sides of a block boundary, where padding goes wrong most easily, and
    // include empty input.
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::vector<std::uint8_t> plain(length, 0xAB);
        const auto encrypted = Aes::EncryptCbc(plain, key, iv);
        ASSERT_TRUE(encrypted);
        // Padding is always added, even to whole blocks: 0 and 15 bytes give 16, 16 and 17 give
        // 32, and 100 gives (6 + 1) * 16 = 112.
        EXPECT_EQ(encrypted.value.size(), (length / 16 + 1) * 16) << length;
        const auto decrypted = Aes::DecryptCbc(encrypted.value, key, iv);
        ASSERT_TRUE(decrypted) << decrypted.message;
        EXPECT_EQ(decrypted.value, plain);
    }
}

TEST(AesTest, FailuresAreResultsWithMessages) {
    const auto key = FromHex(KnownAnswers[0].key);
    const auto iv = FromHex(NistIv);
    const auto plain = FromHex(NistPlain);
    const auto cipher = Aes::EncryptCbc(plain, key, iv).value;

    auto wrongKey = key;
    // A wrong key is noticed only because the last block no longer ends in valid padding. Noise
    // can pass that check by chance, but all inputs here are fixed, so the outcome does not change
    // from run to run.
    wrongKey[0] ^= 0x55;
    auto damaged = cipher;
    // Changing one bit of a cipher block garbles that whole block when it is decrypted, and the
    // last one holds the padding.
    damaged.back() ^= 0x01;
    const std::vector<std::uint8_t> shortKey(15, 1);
    const std::vector<std::uint8_t> longKey(33, 1);
    const std::vector<std::uint8_t> shortIv(8, 0);
    // One whole block and four bytes of the next.
    const std::vector<std::uint8_t> partialBlock(cipher.begin(), cipher.begin() + 20);

    struct Case {
        const char* name;
        ValueResult<std::vector<std::uint8_t>> result;
        const char* mentions;
    };
    // All the calls run while this array is being built; the loop only inspects their results.
    const Case cases[] = {
        {"short key", Aes::EncryptCbc(plain, shortKey, iv), "key"},
        {"long key", Aes::DecryptCbc(cipher, longKey, iv), "key"},
        {"short vector", Aes::EncryptCbc(plain, key, shortIv), "initialisation vector"},
        {"partial block", Aes::DecryptCbc(partialBlock, key, iv), "blocks"},
        {"empty cipher text", Aes::DecryptCbc({}, key, iv), "blocks"},
        {"wrong key", Aes::DecryptCbc(cipher, wrongKey, iv), "padding"},
        {"damaged last block", Aes::DecryptCbc(damaged, key, iv), "padding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result);
        EXPECT_NE(c.result.message.find(c.mentions), std::string::npos) << c.result.message;
        // A failure must hand back no bytes, so a caller cannot pick up partly decrypted data.
        EXPECT_TRUE(c.result.value.empty());
    }
}

TEST(AesTest, KeysFromTextAreCutOrZeroFilled) {
    EXPECT_EQ(Aes::KeyFromText("abc", 16),
              (std::vector<std::uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Characters after the sixteenth have no effect on the key.
    EXPECT_EQ(Aes::KeyFromText("0123456789abcdefXYZ", 16), Aes::KeyFromText("0123456789abcdef", 16));
    // The explicit length 5 keeps the two NUL characters, which a plain C string would lose. They
    // equal the zero fill, so both texts give the same key.
    EXPECT_EQ(Aes::KeyFromText(std::string("abc\0\0", 5), 32), Aes::KeyFromText("abc", 32));
    EXPECT_EQ(Aes::KeyFromText("", 32).size(), 32u);
}

TEST(AesTest, TextHelpersRoundTripThroughBase64) {
    // The key text takes nine bytes, as the escaped letter is two bytes in UTF-8. The other 23 are
    // filled with zeros.
    const auto key = Aes::KeyFromText("p\xC3\xA4ssword", 32);
    const auto iv = Aes::RandomBytes(Aes::BlockSize);
    ASSERT_TRUE(iv) << iv.message;
    const std::string text = "{\"coins\":120,\"name\":\"\xCE\xB1\xCE\xB2\"}";

    const auto encrypted = Aes::EncryptTextToBase64(text, key, iv.value);
    ASSERT_TRUE(encrypted) << encrypted.message;
    EXPECT_EQ(Aes::EncryptTextToBase64(text, key, iv.value).value,
              encrypted.value); // fixed vector, same text
    const auto decrypted = Aes::DecryptBase64ToText(encrypted.value, key, iv.value);
    ASSERT_TRUE(decrypted) << decrypted.message;
    EXPECT_EQ(decrypted.value, text);

    const auto notBase64 = Aes::DecryptBase64ToText("plain save text", key, iv.value);
    EXPECT_FALSE(notBase64);
    EXPECT_NE(notBase64.message.find("Base64"), std::string::npos) << notBase64.message;
}

TEST(AesTest, RandomVectorsDiffer) {
    const auto first = Aes::RandomBytes(16);
    const auto second = Aes::RandomBytes(16);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.value.size(), 16u);
    // Two honest draws of 16 bytes agree with a chance of 1 in 2^128, so a match means the source
    // repeats itself.
    EXPECT_NE(first.value, second.value);
}

} // namespace
