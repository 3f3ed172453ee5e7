/*
 * Converts between calendar fields and Unix milliseconds, in UTC by std::chrono arithmetic and in
 * local time through the C library's zone rules. A DateTime does not record which of the two it
 * holds, so the caller has to pair each conversion with its own inverse. Both directions split off
 * the milliseconds with floor division, which keeps times before 1970 right.
 */
#include "platform/io/DateTime.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <string>

namespace Platform {
namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

// Days since 1970-01-01, so 1970-01-02 gives 1 and earlier dates are negative. The date has to be
// valid.
std::int64_t DaysFromCivil(int year, int month, int day) {
    using namespace std::chrono;
    const sys_days days{std::chrono::year{year} / static_cast<unsigned>(month) / static_cast<unsigned>(day)};
    return days.time_since_epoch().count();
}

// Plain division rounds towards zero, which would put -1 ms on day 0. Rounding down gives day -1
// with 86,399,999 ms left, which is 1969-12-31 23:59:59.999.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

// 0001-01-01 00:00:00.000 and 9999-12-31 23:59:59.999 as Unix milliseconds (constants, so that
// they hold during static initialisation too).
constexpr std::int64_t SmallestMilliseconds = -719'162 * MillisecondsPerDay;
// The last day begins 2,932,896 days after the epoch; one day more, less a millisecond, is its
// end.
constexpr std::int64_t LargestMilliseconds = (2'932'896 + 1) * MillisecondsPerDay - 1;

} // namespace

bool DateTime::IsValid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
        return false;
    }
    // Month lengths and leap years are decided here: 2024-02-29 passes and 2023-02-29 does not.
    // The range test above runs first, so no negative number is cast to unsigned.
    const std::chrono::year_month_day date{std::chrono::year{year} / static_cast<unsigned>(month) /
                                           static_cast<unsigned>(day)};
    return date.ok();
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
    // Clamping keeps the year within 1 to 9999, the range IsValid accepts.
    if (milliseconds < SmallestMilliseconds) {
        milliseconds = SmallestMilliseconds;
    } else if (milliseconds > LargestMilliseconds) {
        milliseconds = LargestMilliseconds;
    }
    const std::int64_t days = FloorDivide(milliseconds, MillisecondsPerDay);
    // Never negative, thanks to the floor: 3,723,004 splits into 1 hour, 2 minutes, 3 seconds and
    // 4 ms.
    std::int64_t rest = milliseconds - days * MillisecondsPerDay;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    DateTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    result.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    result.second = static_cast<int>(rest / 1000);
    result.millisecond = static_cast<int>(rest % 1000);
    return result;
}

// Reads the fields as UTC and does not check them, unlike LocalToUnixMilliseconds.
std::int64_t DateTime::ToUnixMilliseconds() const {
    return DaysFromCivil(year, month, day) * MillisecondsPerDay +
           ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTime DateTime::LocalFromUnixMilliseconds(std::int64_t milliseconds) {
    const std::int64_t seconds = FloorDivide(milliseconds, 1000);
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // When the C library cannot convert the time, the UTC fields are returned instead.
    if (localtime_r(&time, &local) == nullptr) {
        return FromUnixMilliseconds(milliseconds);
    }
    DateTime result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    // A leap second (60) is shown as the last ordinary second.
    result.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // Between 0 and 999 even before 1970: -1 ms is second -1 plus 999 ms.
    result.millisecond = static_cast<int>(milliseconds - seconds * 1000);
    return result;
}

ValueResult<std::int64_t> DateTime::LocalToUnixMilliseconds() const {
    if (!IsValid()) {
        return ValueResult<std::int64_t>::Failure("not a valid date and time");
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // An hour that occurs twice when the clocks go back still gives a single instant, so a round
    // trip through local time can be an hour off there.
    local.tm_isdst = -1; // let the zone rules decide
    errno = 0;
    const std::time_t time = std::mktime(&local);
    // -1 is also a real answer, one second before the epoch, so errno, cleared before the call,
    // tells failure apart.
    if (time == static_cast<std::time_t>(-1) && errno != 0) {
        return ValueResult<std::int64_t>::Failure("the local time zone cannot place this date and time");
    }
    return ValueResult<std::int64_t>::Success(static_cast<std::int64_t>(time) * 1000 + millisecond);
}

std::int64_t DateTime::NowUnixMilliseconds() {
    using namespace std::chrono;
    // The system clock can be set forwards or back, so differences between two readings need not
    // match the time that passed.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DateTime DateTime::UtcNow() {
    return FromUnixMilliseconds(NowUnixMilliseconds());
}

DateTime DateTime::LocalNow() {
    return LocalFromUnixMilliseconds(NowUnixMilliseconds());
}

} // namespace Platform
