/*
 * Checks date and time formatting, exact parsing, and conversion to and from Unix milliseconds.
 * Most tests go both ways: a moment becomes text or a count of milliseconds, and reading that back
 * must give the same moment. The current culture and the TZ variable belong to the whole process,
 * so the fixture saves the zone before each test and resets both afterwards, which keeps the tests
 * independent of their order.
 */
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/io/DateTimeFormat.h"

using namespace Platform;

namespace {

// Case matters here: MM is the month and mm the minute.
constexpr const char* SavePattern = "yyyy/MM/dd HH:mm:ss";

// Puts the device's culture and time zone back after a test changes them.
class DateTimeFormatTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Holds a copy, since the pointer from getenv may not survive the test's own setenv. No
        // value means TZ was not set, and TearDown then removes it.
        _savedZone = zone ? std::optional<std::string>(zone) : std::nullopt;
    }
    void TearDown() override {
        if (_savedZone) {
            setenv("TZ", _savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // The C library keeps the zone it last read, so a change to TZ is sure to count only after
        // tzset.
        tzset();
        Culture::SetCurrent("");
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> _savedZone;
};

TEST_F(DateTimeFormatTest, SavePatternKeepsItsSeparatorsInEveryCulture) {
    // Single-digit fields show the zero padding, and a month and day that differ would reveal a
    // swap.
    const DateTime moment{2024, 3, 5, 8, 9, 10, 0};
    for (const char* name : {"de-DE", "el-GR", "vi-VN", "en-US", ""}) {
        Culture::SetCurrent(name);
        const Culture& culture = Culture::Current();
        const std::string text = DateTimeFormat::Format(moment, SavePattern, culture);
        EXPECT_EQ(text, "2024/03/05 08:09:10") << name;
        const auto back = DateTimeFormat::ParseExact(text, SavePattern, culture);
        ASSERT_TRUE(back) << back.message;
        EXPECT_EQ(back.value, moment);
    }
}

TEST_F(DateTimeFormatTest, BadTextGivesAFailureNamingTheFault) {
    // Two kinds of fault: text of the right shape with values out of range, such as month 13, 30
    // February or hour 24, and text that departs from the pattern. The latter names the field or
    // separator where reading stopped: "2024/3/5" fails at the month because MM wants two digits.
    const std::pair<const char*, const char*> cases[] = {
        {"2024/13/05 08:00:00", "no such date"},
        {"2024/02/30 08:00:00", "no such date"},
        {"2024/02/29 24:00:00", "no such date"},
        {"2024-03-05 08:00:00", "expected \"/\""},
        {"2024/3/5 08:00:00", "month"},
        {"", "year"},
        {"2024/03/05 08:00:00 UTC", "unexpected"},
        {"05.03.2024 08:00:00", "year"},
    };
    for (const auto& [text, fault] : cases) {
        const auto parsed = DateTimeFormat::ParseExact(text, SavePattern);
        EXPECT_FALSE(parsed) << text;
        EXPECT_NE(parsed.message.find(fault), std::string::npos) << parsed.message;
    }
    EXPECT_TRUE(DateTimeFormat::ParseExact("2024/02/29 23:59:59", SavePattern)); // a leap day
}

TEST_F(DateTimeFormatTest, ShortFieldsTakeOneOrTwoDigits) {
    const auto parsed = DateTimeFormat::ParseExact("3/5/2024", "M/d/yyyy", Culture::EnglishUnitedStates());
    ASSERT_TRUE(parsed) << parsed.message;
    EXPECT_EQ(parsed.value, (DateTime{2024, 3, 5}));
    EXPECT_EQ(DateTimeFormat::ParseExact("12/31/2023", "M/d/yyyy").value, (DateTime{2023, 12, 31}));
    // M takes two digits at most, so 123 cannot be a month field.
    EXPECT_FALSE(DateTimeFormat::ParseExact("123/1/2023", "M/d/yyyy"));
    // Hour 14 becomes 2 with PM, the year shrinks to 24, and fff pads 45 milliseconds to 045.
    EXPECT_EQ(DateTimeFormat::Format(DateTime{2024, 3, 5, 14, 7, 9, 45}, "d.M.yy h:m:s.fff tt"),
              "5.3.24 2:7:9.045 PM");
    // Hour 0 is 12 on the twelve-hour clock. The two quoted runs join without a quote between
    // them, and the backslash makes y a plain letter instead of a year.
    EXPECT_EQ(DateTimeFormat::Format(DateTime{2024, 3, 5, 0, 0, 0}, "hh 'o''clock' \\y"), "12 oclock y");
}

TEST_F(DateTimeFormatTest, DefaultTextsOfEachCultureReadBack) {
    const DateTime morning{2024, 3, 5, 8, 0, 0};
    const DateTime evening{2024, 12, 25, 20, 15, 30};
    EXPECT_EQ(DateTimeFormat::ToDefaultText(morning, Culture::EnglishBritain()), "05/03/2024 08:00:00");
    EXPECT_EQ(DateTimeFormat::ToDefaultText(morning, Culture::EnglishUnitedStates()), "3/5/2024 8:00:00 AM");
    EXPECT_EQ(DateTimeFormat::ToDefaultText(evening, Culture::EnglishUnitedStates()),
              "12/25/2024 8:15:30 PM");
    EXPECT_EQ(DateTimeFormat::ToDefaultText(morning, Culture::German()), "05.03.2024 08:00:00");
    for (const Culture* culture :
         {&Culture::Invariant(), &Culture::EnglishUnitedStates(), &Culture::EnglishBritain(),
          &Culture::Greek(), &Culture::German(), &Culture::Vietnamese()}) {
        // Midnight and noon are the edge cases of cultures with AM and PM: both are written with
        // hour 12 and must read back as 0 and 12.
        for (const DateTime& moment :
             {morning, evening, DateTime{2024, 1, 1, 0, 0, 0}, DateTime{2024, 1, 1, 12, 0, 0}}) {
            const std::string text = DateTimeFormat::ToDefaultText(moment, *culture);
            const auto back = DateTimeFormat::ParseDefaultText(text, *culture);
            ASSERT_TRUE(back) << culture->name << ": " << back.message;
            EXPECT_EQ(back.value, moment) << culture->name << ": " << text;
        }
    }
}

TEST_F(DateTimeFormatTest, UnixMillisecondsAndUtc) {
    constexpr std::int64_t instant = 1'700'000'000'000; // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(DateTime::FromUnixMilliseconds(instant), (DateTime{2023, 11, 14, 22, 13, 20, 0}));
    EXPECT_EQ(DateTimeFormat::FormatUtc(instant + 60'000, SavePattern), "2023/11/14 22:14:20");
    EXPECT_EQ((DateTime{2023, 11, 14, 22, 13, 20, 0}).ToUnixMilliseconds(), instant);
    // Negative instants must round down, not towards zero: one millisecond before 1970 is the last
    // millisecond of 1969.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1), (DateTime{1969, 12, 31, 23, 59, 59, 999}));
    // A default DateTime is midnight on 1 January of year 1, which lies 719,162 days of 86,400,000
    // milliseconds before 1970.
    EXPECT_EQ(DateTime{}.ToUnixMilliseconds(), -62'135'596'800'000);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(DateTime{}.ToUnixMilliseconds()), DateTime{});
    // Instants outside years 1 to 9999 are clamped to the first or last moment that can be held,
    // so even the extreme integers give a valid result.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::min()), DateTime{});
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()),
              (DateTime{9999, 12, 31, 23, 59, 59, 999}));
    EXPECT_LT(DateTime{}, (DateTime{2024, 1, 1}));
    EXPECT_TRUE(DateTime::UtcNow().IsValid());
}

TEST_F(DateTimeFormatTest, LocalTimeFollowsTheDeviceZone) {
    // POSIX counts zone offsets westwards, hence the minus sign for a zone east of Greenwich.
    UseZone("EET-2"); // two hours ahead of UTC, no daylight saving
    constexpr std::int64_t instant = 1'700'000'000'000;
    // 22:13:20 UTC plus two hours passes midnight, so the day changes too, while the 250
    // milliseconds stay.
    const DateTime local = DateTime::LocalFromUnixMilliseconds(instant + 250);
    EXPECT_EQ(local, (DateTime{2023, 11, 15, 0, 13, 20, 250}));
    EXPECT_EQ(DateTimeFormat::FormatLocal(instant, SavePattern), "2023/11/15 00:13:20");
    const auto back = local.LocalToUnixMilliseconds();
    ASSERT_TRUE(back) << back.message;
    EXPECT_EQ(back.value, instant + 250);
    // A date that does not exist is a failure; it must not roll over into March as mktime would
    // do.
    EXPECT_FALSE((DateTime{2023, 2, 30}).LocalToUnixMilliseconds());
}

} // namespace
