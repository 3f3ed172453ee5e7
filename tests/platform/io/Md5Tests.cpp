/*
 * Checks Md5::Hex against well-known digests, for text and for a byte vector, in lowercase by
 * default and in uppercase on request.
 */
#include <gtest/gtest.h>

#include "platform/io/Md5.h"

using namespace Platform;

namespace {

TEST(Md5Test, StandardDigestsInEitherCase) {
    EXPECT_EQ(Md5::Hex("").value, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::Hex("The quick brown fox jumps over the lazy dog").value,
              "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Md5::Hex("The quick brown fox jumps over the lazy dog", HexCase::Upper).value,
              "9E107D9D372BB6826BD81D3542A419D6");
    // These three bytes must hash like the text abc.
    const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
    EXPECT_EQ(Md5::Hex(bytes).value, "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace
