/*
 * Pins how NumberFormat reads numbers from text and writes them as text in the invariant, British
 * and Greek cultures. Reading returns a result that tests as a bool and carries a message when it
 * fails. Writing is checked with patterns, with both midpoint rounding modes and in the default
 * form, which must read back to exactly the same value.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/io/NumberFormat.h"

using namespace Platform;

namespace {

// The tables below refer to these objects. Greek swaps the roles of point and comma, so 1.234,5
// there is 1234.5.
const Culture& Invariant = Culture::Invariant();
const Culture& British = Culture::EnglishBritain();
const Culture& Greek = Culture::Greek();

TEST(NumberFormatTest, ReadsSheetAmountsInBritishFormat) {
    // \xC2\xA3 is the pound sign in UTF-8. The literals are split after it because a digit right
    // behind \xA3 would be taken as part of the hex escape.
    const std::pair<const char*, double> good[] = {
        {"1,234.5", 1234.5},
        {"-0.5", -0.5},
        {"0.5-", -0.5},
        {"1,000.5", 1000.5},
        {" \xC2\xA3"
         "12.50 ",
         12.5},
        {"+7", 7},
        {".25", 0.25},
        {"3.", 3},
        {"12,345,678", 12345678},
        {"-\xC2\xA3"
         "3",
         -3},
    };
    for (const auto& [text, expected] : good) {
        const auto parsed = NumberFormat::ParseDouble(text, British, NumberStyle::Amount);
        ASSERT_TRUE(parsed) << text << ": " << parsed.message;
        EXPECT_DOUBLE_EQ(parsed.value, expected) << text;
    }
    // The Amount style refuses exponents, which the ordinary reading accepts. It allows a sign on
    // either side but not two, and a group separator only after a digit, so ",5" fails.
    for (const char* text : {"1e3", "abc", "", " ", "1.2.3", "12,5x", ",5", "--1", "-1-", "1 2", "0x10"}) {
        const auto parsed = NumberFormat::ParseDouble(text, British, NumberStyle::Amount);
        EXPECT_FALSE(parsed) << text;
        EXPECT_FALSE(parsed.message.empty()) << text;
    }
    EXPECT_FLOAT_EQ(NumberFormat::ParseFloat("1,000.5", British, NumberStyle::Amount).value, 1000.5f);
    // Group separators are skipped wherever they stand after the first digit, as is usual.
    EXPECT_EQ(NumberFormat::ParseDouble("1,5", British, NumberStyle::Amount).value, 15);
}

TEST(NumberFormatTest, OrdinaryFloatReadingInEachCulture) {
    EXPECT_DOUBLE_EQ(NumberFormat::ParseDouble("1e3", Invariant).value, 1000);
    EXPECT_DOUBLE_EQ(NumberFormat::ParseDouble("-2.5E-1", Invariant).value, -0.25);
    EXPECT_DOUBLE_EQ(NumberFormat::ParseDouble("1.234,5", Greek).value, 1234.5);
    EXPECT_DOUBLE_EQ(NumberFormat::ParseDouble("0,75", Greek).value, 0.75);
    EXPECT_EQ(NumberFormat::ParseDouble("0.75", Greek).value, 75); // in el-GR the point groups digits
    // An exponent needs digits, and a value beyond the type's range fails instead of becoming
    // infinity: 1e999 is too large for a double, 1e39 fits a double but not a float.
    EXPECT_FALSE(NumberFormat::ParseDouble("1e", Invariant));
    EXPECT_FALSE(NumberFormat::ParseDouble("1e999", Invariant));
    EXPECT_FALSE(NumberFormat::ParseFloat("1e39", Invariant));
    EXPECT_FALSE(NumberFormat::ParseDouble("5-", Invariant)); // no trailing sign in the ordinary reading
}

TEST(NumberFormatTest, WholeNumbers) {
    EXPECT_EQ(NumberFormat::ParseInt32("42").value, 42);
    EXPECT_EQ(NumberFormat::ParseInt32(" -7 ").value, -7);
    EXPECT_EQ(NumberFormat::ParseInt32("+3").value, 3);
    EXPECT_EQ(NumberFormat::ParseInt32("-2147483648").value, std::numeric_limits<std::int32_t>::min());
    // 2147483648 is one above the largest int32 and must be refused, not wrapped to a negative
    // number. Group separators, fractions and exponents are refused as well.
    for (const char* text : {"1.5", "1,000", "2147483648", "", "x1", "1e2"}) {
        const auto parsed = NumberFormat::ParseInt32(text);
        EXPECT_FALSE(parsed) << text;
        EXPECT_FALSE(parsed.message.empty());
    }
}

TEST(NumberFormatTest, CustomPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const Culture& culture;
        const char* expected;
    };
    // Each comma right before the decimal point divides by 1000: 1234 with "0,.#K" becomes 1.234
    // and prints as 1.2K, and two commas scale to millions. Rounding comes after scaling, so
    // 999999 becomes 999.999 and then 1000K. A comma between digit places groups the digits
    // instead.
    const Case cases[] = {
        // Thousands scaling with optional decimals, as the short counters use them.
        {1234, "0,.#K", Invariant, "1.2K"},
        {1000, "0,.#K", Invariant, "1K"},
        {-1500, "0,.#K", Invariant, "-1.5K"},
        {999999, "0,.#K", Invariant, "1000K"},
        {1250000, "0,,.##M", Invariant, "1.25M"},
        {2000000000, "0,,,.###B", Invariant, "2B"},
        {1234567890, "0,,,.###B", Invariant, "1.235B"},
        {123456, "0,.#K", Greek, "123,5K"},
        {1500, "0,.#K", Greek, "1,5K"},
        // Grouping.
        {1234567, "0,0", Greek, "1.234.567"},
        {1234.6, "0,0", Greek, "1.235"},
        {10, "0,0", Greek, "10"},
        {999.4, "0,0", Greek, "999"},
        {-1234567, "#,##0", British, "-1,234,567"},
        // Fixed decimals and the standard forms.
        {3.14159, "0.00", Invariant, "3.14"},
        {0.5, "#.##", Invariant, ".5"},
        {7, "000", Invariant, "007"},
        {1234.5, "N2", British, "1,234.50"},
        {1234.5, "N2", Greek, "1.234,50"},
        {1234.567, "F2", Invariant, "1234.57"},
        {1234.567, "N0", Invariant, "1,235"},
        {-0.4, "N0", Invariant, "0"}, // no negative zero
        {5, "'x'0\" pts\"", Invariant, "x5 pts"},
        {5, "X0", Invariant, "X5"},
        {std::nan(""), "0.0", Invariant, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern, c.culture), c.expected)
            << c.value << " with " << c.pattern << " in " << c.culture.name;
    }
    // This is 2^53 + 1, which a double cannot hold, so the last digit is right only if the integer
    // is formatted without passing through one.
    EXPECT_EQ(NumberFormat::Format(std::int64_t{9'007'199'254'740'993}, "#,##0", British),
              "9,007,199,254,740,993");
    EXPECT_EQ(NumberFormat::Format(std::int64_t{-1500}, "0,.#K", Invariant), "-1.5K");
}

TEST(NumberFormatTest, MidpointRounding) {
    struct Case {
        double value;
        const char* pattern;
        const char* awayFromZero;
        const char* toEven;
    };
    // A tie is judged on the decimal digits after scaling: 1250 becomes 1.25 and gives 1.3K or
    // 1.2K. 1.005 is stored slightly below its decimal value but still counts as a tie, hence 1.01
    // and 1.00. For 9.95 both modes give 10.0, because the even neighbour is also the one further
    // from zero.
    const Case cases[] = {
        {2.5, "0", "3", "2"},
        {3.5, "0", "4", "4"},
        {-2.5, "0", "-3", "-2"},
        {0.125, "0.00", "0.13", "0.12"},
        {1250, "0,.#K", "1.3K", "1.2K"},
        {1.005, "0.00", "1.01", "1.00"},
        {0.5, "0", "1", "0"},
        {2.51, "0", "3", "3"},
        {9.95, "0.0", "10.0", "10.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern, Invariant, MidpointRounding::AwayFromZero),
                  c.awayFromZero)
            << c.value << " " << c.pattern;
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern, Invariant, MidpointRounding::ToEven), c.toEven)
            << c.value << " " << c.pattern;
    }

    const std::pair<double, std::int64_t> whole[] = {{0.5, 0},    {1.5, 2}, {2.5, 2},  {-2.5, -2}, {-3.5, -4},
                                                     {2.4999, 2}, {2.6, 3}, {-0.4, 0}, {12.5, 12}};
    for (const auto& [value, expected] : whole) {
        EXPECT_EQ(NumberFormat::RoundHalfToEvenToInteger(value), expected) << value;
        // Negative zero compares equal to zero, so for -0.4 this does not check the sign of the
        // result.
        EXPECT_EQ(NumberFormat::RoundHalfToEven(value), static_cast<double>(expected)) << value;
    }
    // Not-a-number gives 0 and values beyond int64 stop at its ends. A plain cast of such doubles
    // would be undefined behaviour.
    EXPECT_EQ(NumberFormat::RoundHalfToEvenToInteger(std::nan("")), 0);
    EXPECT_EQ(NumberFormat::RoundHalfToEvenToInteger(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(NumberFormat::RoundHalfToEvenToInteger(-1e300), std::numeric_limits<std::int64_t>::min());
}

TEST(NumberFormatTest, DefaultTexts) {
    EXPECT_EQ(NumberFormat::ToText(9.5, Invariant), "9.5");
    EXPECT_EQ(NumberFormat::ToText(9.5, Greek), "9,5");
    EXPECT_EQ(NumberFormat::ToText(123456.0, Invariant), "123456");
    EXPECT_EQ(NumberFormat::ToText(0.1 + 0.2, Invariant), "0.30000000000000004");
    // Plain digits are used down to 0.0001 and below 1e15; outside that range the text has an
    // exponent with a sign and at least two digits.
    EXPECT_EQ(NumberFormat::ToText(-0.0001, Invariant), "-0.0001");
    EXPECT_EQ(NumberFormat::ToText(0.00001, Invariant), "1E-05");
    EXPECT_EQ(NumberFormat::ToText(1e15, Invariant), "1E+15");
    EXPECT_EQ(NumberFormat::ToText(1.5e300, Greek), "1,5E+300");
    EXPECT_EQ(NumberFormat::ToText(123456789012345.0, Invariant), "123456789012345");
    EXPECT_EQ(NumberFormat::ToText(0.0, Invariant), "0");
    // Takes the float's own shortest digits; the same value widened to double would print as
    // 0.10000000149011612.
    EXPECT_EQ(NumberFormat::ToText(0.1f, Invariant), "0.1");
    EXPECT_EQ(NumberFormat::ToText(1234.5f, Greek), "1234,5");
    EXPECT_EQ(NumberFormat::ToText(std::int64_t{-42}, Invariant), "-42");
    EXPECT_EQ(NumberFormat::ToText(std::numeric_limits<double>::infinity(), Invariant), "Infinity");
    // Every default text reads back to the same value.
    for (double value : {0.1, 1.0 / 3.0, 123.456, -98765.4321, 1.7976931348623157e308}) {
        for (const Culture* culture : {&Invariant, &Greek}) {
            // The text must be read in the culture that wrote it: as shown above, 0.75 read as
            // Greek gives 75.
            const auto back = NumberFormat::ParseDouble(NumberFormat::ToText(value, *culture), *culture);
            ASSERT_TRUE(back) << back.message;
            // Compared exactly, not nearly. The last value is the largest double, so text rounded
            // upwards could no longer be read back.
            EXPECT_EQ(back.value, value);
        }
    }
}

} // namespace
