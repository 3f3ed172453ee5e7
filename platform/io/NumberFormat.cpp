/*
 * Reads and writes numbers as text by a culture's signs and separators. Reading goes through
 * Normalise, which checks the text against the allowed styles and rewrites it in a plain form that
 * std::from_chars turns into the value. Writing goes the other way: a value becomes DecimalDigits,
 * a sign with decimal digits and a point position, and Layout scales, rounds, pads and groups
 * those digits as a Pattern asks. Rounding for text thus works on decimal digits, not on binary
 * fractions. The code keeps no state between calls.
 */
#include "platform/io/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Platform {
namespace {

// Covers the space and the five control characters from tab to carriage return, whatever the
// locale; a no-break space does not count.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An empty token never matches: an empty group separator would otherwise succeed without moving
// pos and keep the digit loop in Normalise running forever. pos must not lie beyond the end of the
// text, since substr throws there.
bool Consume(std::string_view text, size_t& pos, std::string_view token) {
    if (!token.empty() && text.substr(pos, token.size()) == token) {
        pos += token.size();
        return true;
    }
    return false;
}

std::string CultureLabel(const Culture& culture) {
    return culture.IsInvariant() ? "the invariant culture" : culture.name;
}

// Reads the text by the styles into a plain "-123.45e6" form that std::from_chars understands,
// or gives the reason it is no number.
ValueResult<std::string> Normalise(std::string_view text, const Culture& culture, NumberStyle styles) {
    using Result = ValueResult<std::string>;
    const std::string quoted = "\"" + std::string(text) + "\"";
    size_t pos = 0;
    bool negative = false;
    bool hasSign = false;
    bool hasCurrency = false;

    auto skipWhite = [&] {
        while (pos < text.size() && IsWhite(text[pos])) {
            ++pos;
        }
    };
    // One sign is accepted in the whole text, before or after the digits. In "-5-" the second
    // minus stays unread and is reported as unexpected.
    auto readSign = [&] {
        if (hasSign) {
            return false;
        }
        if (Consume(text, pos, culture.negativeSign)) {
            negative = true;
        } else if (!Consume(text, pos, culture.positiveSign)) {
            return false;
        }
        hasSign = true;
        return true;
    };
    // Takes at most one currency symbol, wherever it stands, and skips white space behind it, so
    // "$ 5" reads like "$5".
    auto readCurrency = [&] {
        if (hasCurrency || !HasStyle(styles, NumberStyle::CurrencySymbol) ||
            !Consume(text, pos, culture.currencySymbol)) {
            return false;
        }
        hasCurrency = true;
        if (HasStyle(styles, NumberStyle::LeadingWhite)) {
            skipWhite();
        }
        return true;
    };

    if (HasStyle(styles, NumberStyle::LeadingWhite)) {
        skipWhite();
    }
    // A sign and a currency symbol may come in either order before the digits.
    for (bool progressed = true; progressed;) {
        // Ends after three passes at the latest, because the sign and the symbol can each succeed
        // only once.
        progressed = (HasStyle(styles, NumberStyle::LeadingSign) && readSign()) || readCurrency();
    }

    std::string integerDigits;
    std::string fractionDigits;
    // With a comma as group separator "1,2,3" gives the digits 123. A separator before the first
    // digit stops the loop.
    while (pos < text.size()) {
        if (IsDigit(text[pos])) {
            integerDigits += text[pos++];
        } else if (HasStyle(styles, NumberStyle::Thousands) && !integerDigits.empty() &&
                   Consume(text, pos, culture.groupSeparator)) {
            // Group separators are accepted anywhere after the first digit, as is usual.
        } else {
            break;
        }
    }
    // Digits may be missing on one side of the separator, so "5." and ".5" both pass; the check
    // below refuses a text with none on either side.
    if (HasStyle(styles, NumberStyle::DecimalPoint) && Consume(text, pos, culture.decimalSeparator)) {
        while (pos < text.size() && IsDigit(text[pos])) {
            fractionDigits += text[pos++];
        }
    }
    if (integerDigits.empty() && fractionDigits.empty()) {
        return Result::Failure("no digits in " + quoted);
    }

    std::string exponent;
    if (HasStyle(styles, NumberStyle::Exponent) && pos < text.size() &&
        (text[pos] == 'e' || text[pos] == 'E')) {
        // Looks ahead without moving pos, which advances only once a digit follows the letter and
        // its optional sign. For "5e" the letter therefore stays unread and is reported at
        // position 1.
        size_t at = pos + 1;
        std::string candidate;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
            candidate += text[at++];
        }
        const size_t firstDigit = at;
        while (at < text.size() && IsDigit(text[at])) {
            candidate += text[at++];
        }
        if (at > firstDigit) {
            exponent = candidate;
            pos = at;
        }
    }

    // The symbol may follow the digits directly or come after the trailing white space and sign,
    // so "5$-", "5-$" and "5 $" all pass with the Amount styles.
    readCurrency();
    if (HasStyle(styles, NumberStyle::TrailingSign)) {
        if (HasStyle(styles, NumberStyle::TrailingWhite)) {
            skipWhite();
        }
        readSign();
        readCurrency();
    }
    if (HasStyle(styles, NumberStyle::TrailingWhite)) {
        skipWhite();
    }
    // Whatever no step above has consumed makes the text invalid. The position is a byte offset
    // counted from 0.
    if (pos != text.size()) {
        return Result::Failure("unexpected \"" + std::string(text.substr(pos, 1)) + "\" at position " +
                               std::to_string(pos) + " of " + quoted + " in " + CultureLabel(culture));
    }

    // A plus sign is dropped because std::from_chars rejects a leading one. With a comma for
    // groups, "+1,234.50" becomes "1234.50" and "-.5" becomes "-0.5".
    std::string plain = negative ? "-" : "";
    plain += integerDigits.empty() ? "0" : integerDigits;
    if (!fractionDigits.empty()) {
        plain += "." + fractionDigits;
    }
    if (!exponent.empty()) {
        plain += "e" + exponent;
    }
    return Result::Success(std::move(plain));
}

// Converts straight to T; reading a float by way of double could round twice. A value that T
// cannot hold, such as 1e400 for double, gets its own message instead of "not a number".
template <class T>
ValueResult<T> ParseReal(std::string_view text, const Culture& culture, NumberStyle styles) {
    auto plain = Normalise(text, culture, styles);
    if (!plain) {
        return ValueResult<T>::Failure("not a number: " + plain.message);
    }
    T value{};
    const std::string& s = plain.value;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        return ValueResult<T>::Failure("number out of range: \"" + std::string(text) + "\"");
    }
    if (error != std::errc() || end != s.data() + s.size()) {
        return ValueResult<T>::Failure("not a number: \"" + std::string(text) + "\"");
    }
    return ValueResult<T>::Success(value);
}

// A number as decimal digits: value = 0.<digits> x 10^point, digits without leading zeros
// (empty for zero).
struct DecimalDigits {
    // May also be set for zero, as for -0.0; the writers ignore it when digits is empty.
    bool negative = false;
    // Trailing zeros are removed as well, so 1200 is held as "12" with point 4.
    std::string digits;
    // May be negative or exceed the number of digits: 123.45 is "12345" with point 3, and 0.005 is
    // "5" with point -2.
    int point = 0;
};

// The text must contain an 'e', so callers rule out NaN and infinities first. "-1.2345e+02" gives
// the digits "12345" and point 3.
DecimalDigits FromScientific(std::string_view text) {
    // text is "[-]d[.ddd]e[+-]xx" as std::to_chars writes it.
    DecimalDigits result;
    size_t pos = 0;
    if (!text.empty() && text[0] == '-') {
        result.negative = true;
        pos = 1;
    }
    const size_t e = text.find('e');
    for (size_t i = pos; i < e; ++i) {
        if (IsDigit(text[i])) {
            result.digits += text[i];
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars accepts a leading minus but no plus.
    if (!exponentText.empty() && exponentText[0] == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific form has one digit before the point and this form has none, hence one more power
    // of ten.
    result.point = exponent + 1;
    // Scientific form starts with a nonzero digit unless the value is zero, so there are no
    // leading zeros to strip, only the all-zero case to bring to its empty form.
    const size_t firstNonZero = result.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        result.digits.clear();
        result.point = 0;
    }
    const size_t lastNonZero = result.digits.find_last_not_of('0');
    result.digits.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    return result;
}

// With significantDigits 0 the shortest digits that read back to the same value are taken.
// Otherwise that many digits are written, and the precision is one less because it counts only
// those after the point. At 15 digits 1.005, stored slightly below its written value, becomes
// "1005" with point 1.
DecimalDigits FromDouble(double value, int significantDigits) {
    char buffer[64];
    const auto result =
        significantDigits > 0
            ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                            significantDigits - 1)
            : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    DecimalDigits digits = FromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    digits.negative = std::signbit(value);
    return digits;
}

DecimalDigits FromInteger(std::int64_t value) {
    DecimalDigits result;
    result.negative = value < 0;
    // Through unsigned so that the smallest value has a magnitude too.
    std::uint64_t magnitude =
        result.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    result.digits = magnitude == 0 ? "" : std::to_string(magnitude);
    // Has to be taken before the trailing zeros go: 1200 needs point 4, not 2.
    result.point = static_cast<int>(result.digits.size());
    const size_t lastNonZero = result.digits.find_last_not_of('0');
    result.digits.erase(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    return result;
}

// Keeps `decimals` digits after the point.
void RoundTo(DecimalDigits& number, int decimals, MidpointRounding rounding) {
    // The count of leading digits that survive. For 2.345 with 2 decimals the digits are "2345",
    // the point is 1 and keep is 3, so the last '5' is dropped.
    const int keep = number.point + decimals;
    if (keep >= static_cast<int>(number.digits.size())) {
        return;
    }
    // The first dropped place lies before the first stored digit and is therefore 0, so the value
    // rounds to zero: 0.004 with 1 decimal gives keep -1.
    if (keep < 0) {
        number.digits.clear();
        number.point = 0;
        return;
    }
    const char first = number.digits[static_cast<size_t>(keep)];
    const bool beyondHalf =
        number.digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) != std::string::npos;
    bool up = first > '5' || (first == '5' && beyondHalf);
    // An exact half. 2.345 becomes 2.35 away from zero but 2.34 to even, as the kept 4 is even.
    // With keep 0 the kept part is zero and counts as even, so 0.5 goes to 0.
    if (first == '5' && !beyondHalf) {
        const bool lastKeptOdd = keep > 0 && (number.digits[static_cast<size_t>(keep) - 1] - '0') % 2 == 1;
        up = rounding == MidpointRounding::AwayFromZero || lastKeptOdd;
    }
    number.digits.erase(static_cast<size_t>(keep));
    if (up) {
        // Carries over a run of nines. 9.99 with 1 decimal keeps "99", which turns into "00" and
        // then "100" with point 2, that is 10. With keep 0 no digit is left and the inserted 1 is
        // the whole result, as when 0.6 becomes 1.
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<size_t>(i)] == '9') {
            number.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.point;
        }
    }
    // Restores the form without trailing zeros. A value rounded down to nothing ends as empty
    // digits, by which Layout knows to leave out the sign.
    const size_t lastNonZero = number.digits.find_last_not_of('0');
    if (lastNonZero == std::string::npos) {
        number.digits.clear();
        number.point = 0;
    } else {
        number.digits.erase(lastNonZero + 1);
    }
}

// A number pattern taken apart for Layout. "#,##0.0#" gives integerMinimum 1, fractionMinimum 1,
// fractionMaximum 2 and grouping.
struct Pattern {
    std::string prefix;
    std::string suffix;
    // Shorter integer parts are filled with leading zeros up to this length; longer ones are never
    // cut.
    int integerMinimum = 0;
    int fractionMinimum = 0;
    // The decimal place the value is rounded to; zeros beyond fractionMinimum are then dropped.
    int fractionMaximum = 0;
    bool grouping = false;
    // How many times the value is divided by 1000.
    int thousandsScale = 0;
};

// Tries the standard forms first. If the letter is not followed by nothing or by a number from 0
// to 99, the text is read as a custom pattern, so in "Fee 0" the F is a literal.
Pattern ParsePattern(std::string_view text) {
    Pattern pattern;
    // Standard forms: N2, F0, ...
    if (text.size() >= 1 && (text[0] == 'N' || text[0] == 'n' || text[0] == 'F' || text[0] == 'f')) {
        // Stays 2 for a bare "N" or "F", as std::from_chars leaves it untouched when there is
        // nothing to read.
        int decimals = 2;
        const auto rest = text.substr(1);
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), decimals);
        if ((rest.empty() || (error == std::errc() && end == rest.data() + rest.size())) && decimals >= 0 &&
            decimals <= 99) {
            pattern.integerMinimum = 1;
            pattern.fractionMinimum = pattern.fractionMaximum = decimals;
            pattern.grouping = text[0] == 'N' || text[0] == 'n';
            return pattern;
        }
    }

    bool seenPlaceholder = false;
    bool inFraction = false;
    bool seenIntegerZero = false;
    int pendingCommas = 0; // commas after the last integer placeholder
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string literal;
        if (c == '0' || c == '#') {
            if (inFraction) {
                ++pattern.fractionMaximum;
                // A 0 makes the places before it compulsory too: "0.#0" always shows two decimals.
                if (c == '0') {
                    pattern.fractionMinimum = pattern.fractionMaximum;
                }
            } else {
                // A placeholder after the commas shows that they stood between digits, so they
                // mean grouping and not scaling.
                if (pendingCommas > 0) {
                    pattern.grouping = true;
                    pendingCommas = 0;
                }
                seenIntegerZero = seenIntegerZero || c == '0';
                // Counts from the first 0 onwards, # included, so "0##" asks for at least three
                // digits.
                if (seenIntegerZero) {
                    ++pattern.integerMinimum;
                }
            }
            seenPlaceholder = true;
            continue;
        }
        if (c == '.' && !inFraction) {
            inFraction = true;
            seenPlaceholder = true;
            continue;
        }
        // A comma before the first placeholder is ignored. After the point a comma, like a second
        // point, falls through and becomes literal text.
        if (c == ',' && !inFraction) {
            if (seenPlaceholder) {
                ++pendingCommas;
            }
            continue;
        }
        if (c == '\'' || c == '"') {
            const size_t close = text.find(c, i + 1);
            // An unclosed quote runs to the end of the pattern.
            const size_t end = close == std::string_view::npos ? text.size() : close;
            literal = std::string(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '\\' && i + 1 < text.size()) {
            literal = std::string(1, text[++i]);
        } else {
            // A multi-byte UTF-8 character arrives here byte by byte and stays whole, as its bytes
            // land on the same side in order. A percent sign is also just text and does not scale
            // the value.
            literal = std::string(1, c);
        }
        (seenPlaceholder ? pattern.suffix : pattern.prefix) += literal;
    }
    // Commas still pending had no integer placeholder after them: "0,,.0" scales twice and shows
    // 1234567 as 1.2.
    pattern.thousandsScale = pendingCommas;
    return pattern;
}

std::string Layout(DecimalDigits number, const Pattern& pattern, const Culture& culture,
                   MidpointRounding rounding) {
    // Moving the point divides exactly. It must come before the rounding, which would otherwise
    // cut at a place of the unscaled value.
    if (!number.digits.empty()) {
        number.point -= 3 * pattern.thousandsScale;
    }
    RoundTo(number, pattern.fractionMaximum, rounding);

    const int length = static_cast<int>(number.digits.size());
    auto digitAt = [&](int index) { // index 0 is the first digit after the point's left side
        return index >= 0 && index < length ? number.digits[static_cast<size_t>(index)] : '0';
    };
    std::string integerPart;
    // Stays empty for values below 1, so "#.##" shows 0.5 as ".5" unless integerMinimum adds a
    // zero.
    for (int i = 0; i < number.point; ++i) {
        integerPart += digitAt(i);
    }
    while (static_cast<int>(integerPart.size()) < pattern.integerMinimum) {
        integerPart.insert(integerPart.begin(), '0');
    }
    std::string fractionPart;
    for (int i = 0; i < pattern.fractionMaximum; ++i) {
        // Indexes before the first or after the last stored digit read as '0': 0.05 is "5" with
        // point -1 and yields "05".
        fractionPart += digitAt(number.point + i);
    }
    while (static_cast<int>(fractionPart.size()) > pattern.fractionMinimum && fractionPart.back() == '0') {
        fractionPart.pop_back();
    }

    std::string grouped;
    if (pattern.grouping) {
        const size_t count = integerPart.size();
        for (size_t i = 0; i < count; ++i) {
            // A separator goes where a multiple of three digits remains, for seven digits before
            // the second and the fifth. Padding zeros are grouped too: 12 under "0,000" shows as
            // "0,012".
            if (i > 0 && (count - i) % 3 == 0) {
                grouped += culture.groupSeparator;
            }
            grouped += integerPart[i];
        }
    } else {
        grouped = integerPart;
    }

    std::string text;
    // A value that rounds to zero shows no sign.
    if (number.negative && !number.digits.empty()) {
        // The sign goes before the prefix, so -5 under "$0" gives "-$5".
        text += culture.negativeSign;
    }
    text += pattern.prefix;
    text += grouped;
    if (!fractionPart.empty()) {
        text += culture.decimalSeparator;
        text += fractionPart;
    }
    text += pattern.suffix;
    return text;
}

std::string NonFiniteText(double value, const Culture& culture) {
    // NaN has to be tested first: it compares false with 0 and would come out as "Infinity".
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? culture.negativeSign + "Infinity" : "Infinity";
}

// The shortest form laid out like the platform's default number text.
std::string ShortestText(DecimalDigits number, int exponentLimit, const Culture& culture) {
    std::string text = number.negative && !number.digits.empty() ? culture.negativeSign : "";
    if (number.digits.empty()) {
        return text + "0";
    }
    const int exponent = number.point - 1;
    // exponent is that of the scientific form. With limit 15, 1e15 turns into "1E+15" while
    // 123456789012345 stays plain; 0.0001 stays plain and 0.00001 turns into "1E-05".
    if (exponent >= exponentLimit || exponent < -4) {
        text += number.digits[0];
        if (number.digits.size() > 1) {
            text += culture.decimalSeparator + number.digits.substr(1);
        }
        const int magnitude = exponent < 0 ? -exponent : exponent;
        text += exponent < 0 ? "E-" : "E+";
        text += magnitude < 10 ? "0" + std::to_string(magnitude) : std::to_string(magnitude);
        return text;
    }
    Pattern plain;
    plain.integerMinimum = 1;
    // In plain form the exponent is at least -4, so at most three zeros stand between the point
    // and the first digit. Six spare places therefore hold all digits, and the rounding mode
    // passed below has no effect.
    plain.fractionMaximum = static_cast<int>(number.digits.size()) + 6;
    return Layout(number, plain, culture, MidpointRounding::ToEven);
}

} // namespace

ValueResult<double> NumberFormat::ParseDouble(std::string_view text, const Culture& culture,
                                              NumberStyle styles) {
    return ParseReal<double>(text, culture, styles);
}

ValueResult<float> NumberFormat::ParseFloat(std::string_view text, const Culture& culture,
                                            NumberStyle styles) {
    return ParseReal<float>(text, culture, styles);
}

// Without the two removed styles "5.0" and "1e3" fail at the point and at the letter, even if the
// caller allows them. Group separators and currency symbols still pass when their styles are
// given.
ValueResult<std::int32_t> NumberFormat::ParseInt32(std::string_view text, const Culture& culture,
                                                   NumberStyle styles) {
    using Result = ValueResult<std::int32_t>;
    // Only the integer parts of the styles apply to a whole number.
    const NumberStyle integerStyles =
        static_cast<NumberStyle>(static_cast<unsigned>(styles) &
                                 ~static_cast<unsigned>(NumberStyle::DecimalPoint | NumberStyle::Exponent));
    auto plain = Normalise(text, culture, integerStyles);
    if (!plain) {
        return Result::Failure("not a whole number: " + plain.message);
    }
    std::int32_t value = 0;
    const std::string& s = plain.value;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        return Result::Failure("whole number out of range: \"" + std::string(text) + "\"");
    }
    if (error != std::errc() || end != s.data() + s.size()) {
        return Result::Failure("not a whole number: \"" + std::string(text) + "\"");
    }
    return Result::Success(value);
}

std::string NumberFormat::ToText(double value, const Culture& culture) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value, culture);
    }
    return ShortestText(FromDouble(value, 0), 15, culture);
}

std::string NumberFormat::ToText(float value, const Culture& culture) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value, culture);
    }
    // Written from the float itself: through double, 0.1f would show as 0.10000000149011612.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    DecimalDigits digits = FromScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    digits.negative = std::signbit(value);
    return ShortestText(digits, 7, culture);
}

std::string NumberFormat::ToText(std::int64_t value, const Culture& culture) {
    // An int64 has at most 19 digits, so its exponent never reaches 20 and the text stays plain.
    return ShortestText(FromInteger(value), 20, culture);
}

// Under "#,##0.00" the value 1234.5 becomes "12345" with point 4 and then "1,234.50" where the
// culture uses comma and point. NaN and infinities bypass the pattern, literals included.
std::string NumberFormat::Format(double value, std::string_view pattern, const Culture& culture,
                                 MidpointRounding rounding) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value, culture);
    }
    return Layout(FromDouble(value, 15), ParsePattern(pattern), culture, rounding);
}

// Unlike the double overload this keeps all digits of the value, not just 15.
std::string NumberFormat::Format(std::int64_t value, std::string_view pattern, const Culture& culture,
                                 MidpointRounding rounding) {
    return Layout(FromInteger(value), ParsePattern(pattern), culture, rounding);
}

double NumberFormat::RoundHalfToEven(double value) {
    // The default floating-point rounding mode is to nearest, ties to even.
    return std::nearbyint(value);
}

std::int64_t NumberFormat::RoundHalfToEvenToInteger(double value) {
    // NaN would pass both range checks below, as its comparisons are false, and reach a cast with
    // undefined behaviour.
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = RoundHalfToEven(value);
    // The largest int64, 2^63 - 1, has no exact double, so the upper check uses >= with 2^63. The
    // lower end, -2^63, is exact and fits, so only smaller values are clamped.
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (rounded >= limit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (rounded < -limit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(rounded);
}

} // namespace Platform
