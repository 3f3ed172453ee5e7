#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/io/Culture.h"
#include "platform/io/Result.h"

namespace Platform {

// What a number text may contain besides digits, flag by flag.
enum class NumberStyle : unsigned {
    None = 0,
    LeadingWhite = 1u << 0,
    TrailingWhite = 1u << 1,
    LeadingSign = 1u << 2,
    TrailingSign = 1u << 3,
    DecimalPoint = 1u << 4,
    Thousands = 1u << 5,
    Exponent = 1u << 6,
    CurrencySymbol = 1u << 7,

    // Optional sign and decimal digits, surrounding white space.
    Integer = LeadingWhite | TrailingWhite | LeadingSign,
    // The ordinary reading of a floating-point text: sign, decimals, exponent, group separators.
    Float = Integer | DecimalPoint | Exponent | Thousands,
    // Amounts as typed into sheets: sign before or after, group separators, the currency symbol,
    // no exponent.
    Amount = Integer | TrailingSign | DecimalPoint | Thousands | CurrencySymbol,
};

constexpr NumberStyle operator|(NumberStyle a, NumberStyle b) {
    return static_cast<NumberStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyle styles, NumberStyle flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// How a value exactly halfway between two results is rounded.
enum class MidpointRounding { AwayFromZero, ToEven };

// Culture-aware number texts. Reading never throws and gives a result naming the fault; writing
// never fails (NaN and infinities have fixed texts).
class NumberFormat {
public:
    static ValueResult<double> ParseDouble(std::string_view text, const Culture& culture,
                                           NumberStyle styles = NumberStyle::Float);
    static ValueResult<float> ParseFloat(std::string_view text, const Culture& culture,
                                         NumberStyle styles = NumberStyle::Float);
    static ValueResult<std::int32_t> ParseInt32(std::string_view text,
                                                const Culture& culture = Culture::Invariant(),
                                                NumberStyle styles = NumberStyle::Integer);

    // The default text of a number: the shortest text that reads back to the same value, with the
    // culture's decimal separator and no grouping; exponent form ("1E+15", "1E-05") for very large
    // and very small magnitudes.
    static std::string ToText(double value, const Culture& culture);
    static std::string ToText(float value, const Culture& culture);
    static std::string ToText(std::int64_t value, const Culture& culture);

    // A custom numeric pattern:
    //   0  digit, shown always          #  digit, shown when significant
    //   .  the decimal separator        ,  between integer placeholders: group by thousands;
    //                                      right before "." or the end: divide by 1000 each
    //   'text', "text", \c  literals; any other character is a literal too.
    // Literals before the first placeholder lead the number, all others follow it. The standard
    // forms "N<d>" (grouped) and "F<d>" (not grouped) with d decimals are understood as well.
    // Doubles are taken at 15 significant digits before rounding, so a value written 1.005 rounds
    // like the text 1.005 does.
    static std::string Format(double value, std::string_view pattern, const Culture& culture,
                              MidpointRounding rounding = MidpointRounding::AwayFromZero);
    static std::string Format(std::int64_t value, std::string_view pattern, const Culture& culture,
                              MidpointRounding rounding = MidpointRounding::AwayFromZero);

    // Rounds to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static double RoundHalfToEven(double value);
    // The same as an integer; NaN gives 0 and values beyond the range give its ends.
    static std::int64_t RoundHalfToEvenToInteger(double value);
};

} // namespace Platform
