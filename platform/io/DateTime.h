#pragma once

#include <compare>
#include <cstdint>

#include "platform/io/Result.h"

namespace Platform {

// A calendar date and time of day, to the millisecond, without a zone: whether the fields are
// UTC or the device's local time is the caller's to know (the conversions below name it).
// The default value, 0001-01-01 00:00:00.000, is the smallest date-time.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // Years 1 to 9999, a real calendar day, 0-23:0-59:0-59.0-999.
    bool IsValid() const;

    // The UTC fields of an instant given as milliseconds since 1970-01-01 00:00:00 UTC (clamped
    // to years 1 to 9999).
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    // These fields read as UTC, as milliseconds since 1970-01-01 00:00:00 UTC.
    std::int64_t ToUnixMilliseconds() const;

    // The device's local time fields of an instant.
    static DateTime LocalFromUnixMilliseconds(std::int64_t milliseconds);
    // These fields read as the device's local time; fails for fields the zone cannot place.
    ValueResult<std::int64_t> LocalToUnixMilliseconds() const;

    static std::int64_t NowUnixMilliseconds();
    static DateTime UtcNow();
    static DateTime LocalNow();
};

} // namespace Platform
