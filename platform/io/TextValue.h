#pragma once

#include "platform/io/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Plain text forms of scalar values, independent of the process locale: what the debug panel
// shows in an input field and what it reads back, and what command arguments are parsed from.
// Surrounding white space is ignored when reading; everything else must be part of the value.
class TextValue {
public:
    static std::string_view Trim(std::string_view text);
    // The text without a leading UTF-8 byte-order mark, which spreadsheet and editor exports add.
    static std::string_view WithoutByteOrderMark(std::string_view text);

    // "true" / "false" in any letter case.
    static ValueResult<bool> ParseBool(std::string_view text);
    // Decimal digits with an optional sign; values outside [min, max] are refused as out of range.
    static ValueResult<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                                  std::string_view typeName);
    // Decimal number with '.' as separator and an optional exponent; not infinity or NaN.
    static ValueResult<double> ParseDouble(std::string_view text);
    // As ParseDouble, refusing values beyond the float range.
    static ValueResult<float> ParseFloat(std::string_view text);

    static std::string FormatBool(bool value);
    // Shortest text that reads back to the same value ("0.1", not "0.100000001").
    static std::string FormatFloat(float value);
    static std::string FormatDouble(double value);
    // The double whose shortest text equals the float's shortest text, so that JSON writes 0.1f
    // as 0.1 and not as 0.10000000149011612.
    static double ShortestDouble(float value);
};

} // namespace Platform
