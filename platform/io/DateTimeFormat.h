#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/Culture.h"
#include "platform/io/DateTime.h"
#include "platform/io/Result.h"

namespace Platform {

// Date-time texts by pattern. Tokens:
//   yyyy  four-digit year       MM / M   month, two digits / one or two
//   dd / d   day                HH / H   hour 0-23          hh / h   hour 1-12
//   mm / m   minute             ss / s   second             fff      milliseconds
//   tt    the culture's AM or PM designator
// 'text', "text" and \c are literals, and so is every other character: "/" and ":" stand for
// themselves whatever the culture, so "yyyy/MM/dd HH:mm:ss" always writes 2024/03/05 08:00:00
// and reads back what it wrote.
class DateTimeFormat {
public:
    static std::string Format(const DateTime& value, std::string_view pattern,
                              const Culture& culture = Culture::Invariant());
    // Reads text that matches the pattern exactly (two-letter tokens need two digits, one-letter
    // tokens take one or two); fields the pattern lacks stay at their smallest value.
    static ValueResult<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                            const Culture& culture = Culture::Invariant());

    // An instant (milliseconds since 1970-01-01 UTC) written as UTC or as the device's local time.
    static std::string FormatUtc(std::int64_t unixMilliseconds, std::string_view pattern,
                                 const Culture& culture = Culture::Invariant());
    static std::string FormatLocal(std::int64_t unixMilliseconds, std::string_view pattern,
                                   const Culture& culture = Culture::Invariant());

    // The culture's default date-time text (en-GB: 05/03/2024 08:00:00) and its reading.
    static std::string ToDefaultText(const DateTime& value, const Culture& culture);
    static ValueResult<DateTime> ParseDefaultText(std::string_view text, const Culture& culture);
};

} // namespace Platform
