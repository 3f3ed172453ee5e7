#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/NumbersFormat.h"
#include "platform/io/Culture.h"

namespace {

using Platform::Culture;
using Tovrik::NumbersFormat;

// The device culture is part of two of the formats: pin it for the test.
class NumbersFormatTest : public ::testing::Test {
protected:
    void SetUp() override { Culture::SetCurrent("en-US"); }
    void TearDown() override { Culture::SetCurrent(""); }
};

TEST_F(NumbersFormatTest, ShortTextsOverTheBandsAndTheirEdges) {
    struct Case {
        double num;
        const char* text;
    };
    const std::vector<Case> cases{
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1K"},
        {-1000, "-1K"},
        {1234, "1.2K"},
        {1250, "1.3K"}, // halves away from zero
        {-1500, "-1.5K"},
        {1950, "2K"},
        {999999, "1000K"}, // rounds up and stays in its band
        {1000000, "1M"},
        {1250000, "1.25M"},
        {-1234567, "-1.23M"},
        {999999999, "1000M"},
        {1000000000, "1B"},
        {2000000000, "2B"},
        {1234567891, "1.235B"},
        {-5000000000, "-5B"},
        {12.5, "12.5"},
        {999.4, "1K"}, // above 999 even if only just
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumbersFormat::ToKMB(c.num), c.text) << c.num;
        // Whole numbers read the same through the exact integer overloads.
        if (c.num == static_cast<double>(static_cast<std::int64_t>(c.num))) {
            EXPECT_EQ(NumbersFormat::ToKMB(static_cast<std::int64_t>(c.num)), c.text) << c.num;
        }
    }
    EXPECT_EQ(NumbersFormat::ToKMB(std::numeric_limits<std::int32_t>::min()), "-2.147B");
    EXPECT_EQ(NumbersFormat::ToKMB(std::numeric_limits<std::int64_t>::max()), "9223372036.855B");
    // The culture gives the separator.
    EXPECT_EQ(NumbersFormat::ToKMB(1500, Culture::Greek()), "1,5K");
    EXPECT_EQ(NumbersFormat::ToKMB(12.5, Culture::Greek()), "12,5");
}

TEST_F(NumbersFormatTest, GroupedTextsFromTenAndTheAutomaticChoice) {
    struct Case {
        double num;
        const char* text;
    };
    const std::vector<Case> cases{
        {9.5, "9.5"}, {-1500, "-1500"}, {0, "0"}, {10, "10"}, {1234.6, "1.235"}, {1234567, "1.234.567"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumbersFormat::NumberFormatVN(c.num), c.text) << c.num;
    }
    EXPECT_EQ(NumbersFormat::NumberAutoKMBFormatVN(123456, 5), "123,5K");
    EXPECT_EQ(NumbersFormat::NumberAutoKMBFormatVN(123456, 6), "123.456");
    EXPECT_EQ(NumbersFormat::NumberAutoKMBFormatVN(7, 0), "7");
    // The device culture decides what counts as short, and how a small number reads.
    Culture::SetCurrent("el-GR");
    EXPECT_EQ(NumbersFormat::NumberFormatVN(9.5), "9,5");
}

} // namespace
