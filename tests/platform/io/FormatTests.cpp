/*
 * Checks that numbered placeholders are filled in any order and may repeat, and that a pattern
 * known only at run time gives a failure result instead of an exception.
 */
#include <gtest/gtest.h>

#include "platform/io/Format.h"

using namespace Platform;

namespace {

TEST(FormatTest, PositionalArguments) {
    EXPECT_EQ(Format("{0}-{1}", 3, 2), "3-2");
    EXPECT_EQ(Format("{1}/{0}/{1}", "a", 7), "7/a/7");
    EXPECT_EQ(Format("[Pool]-{0} | Exception: {1} ", std::string("cows"), "boom"),
              "[Pool]-cows | Exception: boom ");
    EXPECT_EQ(Format("{0}%", 42), "42%");
    EXPECT_EQ(Format("{0}", 1.5), "1.5"); // invariant, whatever the device's culture
}

TEST(FormatTest, RuntimePatternsFailWithAMessage) {
    const auto good = FormatRuntime("{0} :{1}", 404, "Not Found");
    ASSERT_TRUE(good) << good.message;
    EXPECT_EQ(good.value, "404 :Not Found");

    // With one integer argument these are an index out of range, an unclosed brace, a type that
    // does not fit, and a stray closing brace.
    for (const char* pattern : {"{1}", "{0", "{0:q}", "}"}) {
        const auto bad = FormatRuntime(pattern, 5);
        EXPECT_FALSE(bad) << pattern;
        EXPECT_NE(bad.message.find(pattern), std::string::npos) << bad.message;
    }
}

} // namespace
