/*
 * Tests Base64 encoding and decoding with the RFC 4648 vectors, all byte values, white space and
 * malformed text.
 */
#include <gtest/gtest.h>

#include "platform/io/Base64.h"

using namespace Platform;

namespace {

std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Base64Test, Rfc4648VectorsBothWays) {
    // The lengths cover each remainder of three: one byte left over gives two characters and "==",
    // two give three characters and "=", none gives no padding.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded << ": " << decoded.message;
        EXPECT_EQ(AsText(decoded.value), plain);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::vector<std::uint8_t> bytes;
    // Counting down from 255 puts runs of set bits first, so the text starts with '/', the
    // character for six set bits.
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    }
    const std::string text = Base64::Encode(bytes);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text).value, bytes);
}

TEST(Base64Test, WhiteSpaceIsSkipped) {
    EXPECT_EQ(AsText(Base64::Decode(" Zm9v\r\nYmFy\t").value), "foobar");
}

TEST(Base64Test, BadInputIsAFailureWithAMessage) {
    // Covers a character outside the alphabet, a missing pad, and padding that is misplaced,
    // excessive or followed by more data. "plain text" has valid letters only, but nine of them
    // once the space is skipped, which is no multiple of four.
    for (const char* text : {"Zm9v!", "Zm9", "Zg=a", "Z===", "=Zg=", "Zg==Zg==", "====", "plain text"}) {
        const auto decoded = Base64::Decode(text);
        EXPECT_FALSE(decoded) << text;
        EXPECT_NE(decoded.message.find("not Base64"), std::string::npos) << decoded.message;
    }
}

} // namespace
