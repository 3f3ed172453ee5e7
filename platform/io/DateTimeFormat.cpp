/*
 * Writes and reads date-times by splitting a pattern into tokens, each a run of one field letter
 * or a stretch of literal text, and walking them in order. Formatting appends text token by token;
 * parsing moves a position through the input, collects the field values and checks the date as a
 * whole only after the last token. Both directions share the tokenizer and the AM/PM lookup. The
 * functions that take an instant convert it to fields first and then format those. Nothing but the
 * two fallback designators is kept between calls.
 */
#include "platform/io/DateTimeFormat.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Platform {
namespace {

struct Token {
    char field = 0; // 0 for a literal
    // Length of the run, which sets the digit count or, for 't', picks one letter or the full
    // designator. Stays 0 for literals.
    int count = 0;
    std::string literal;
};

bool IsFieldLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' ||
           c == 't';
}

// Splits from left to right. Neighbouring literal pieces merge into one token, so "yyyy'T'-MM"
// gives a year, the literal "T-" and a month.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    auto addLiteral = [&](std::string_view text) {
        if (tokens.empty() || tokens.back().field != 0) {
            tokens.push_back(Token{});
        }
        tokens.back().literal += text;
    };
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (IsFieldLetter(c)) {
            size_t end = i;
            while (end < pattern.size() && pattern[end] == c) {
                ++end;
            }
            tokens.push_back(Token{c, static_cast<int>(end - i), {}});
            i = end;
        } else if (c == '\'' || c == '"') {
            // A quote without its partner takes the rest of the pattern; i then lands one past the
            // size and the loop ends. The other kind of quote inside is plain text.
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            addLiteral(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            // Taken as text even when it is a field letter or a quote. A backslash that ends the
            // pattern has nothing to escape and falls to the branch below as itself.
            addLiteral(pattern.substr(i + 1, 1));
            i += 2;
        } else {
            addLiteral(pattern.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

// Adds leading zeros but never cuts: 5 at width 2 gives "05", 2024 at width 3 gives "2024".
std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return digits;
}

// Falls back to "AM" or "PM" when the culture's own text is empty. The result is a reference: the
// fallbacks are static so that they outlive the call, and the culture's text is good only as long
// as the culture.
const std::string& Designator(const Culture& culture, bool pm) {
    static const std::string am = "AM";
    static const std::string pmText = "PM";
    const std::string& own = pm ? culture.pmDesignator : culture.amDesignator;
    return own.empty() ? (pm ? pmText : am) : own;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // The casts matter: tolower is undefined for negative char values, which the bytes of
        // non-ASCII text can be.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string FieldName(char field) {
    switch (field) {
    case 'y':
        return "year";
    case 'M':
        return "month";
    case 'd':
        return "day";
    case 'H':
    case 'h':
        return "hour";
    case 'm':
        return "minute";
    case 's':
        return "second";
    case 'f':
        return "fraction of a second";
    default:
        return "AM/PM designator";
    }
}

} // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view pattern, const Culture& culture) {
    std::string text;
    for (const Token& token : Tokenize(pattern)) {
        const int count = token.count;
        switch (token.field) {
        case 0:
            text += token.literal;
            break;
        case 'y':
            // One or two letters write the year within its century: 2005 gives "5" for y and "05"
            // for yy. Longer runs write the whole year.
            text += count <= 2 ? Padded(value.year % 100, count) : Padded(value.year, count);
            break;
        case 'M':
            text += Padded(value.month, std::min(count, 2));
            break;
        case 'd':
            text += Padded(value.day, std::min(count, 2));
            break;
        case 'H':
            text += Padded(value.hour, std::min(count, 2));
            break;
        case 'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            text += Padded(value.hour % 12 == 0 ? 12 : value.hour % 12, std::min(count, 2));
            break;
        case 'm':
            text += Padded(value.minute, std::min(count, 2));
            break;
        case 's':
            text += Padded(value.second, std::min(count, 2));
            break;
        case 'f': {
            std::string digits = Padded(value.millisecond, 3);
            // Cuts without rounding or fills up with zeros: 47 ms is "047", so ff writes "04" and
            // ffffff writes "047000".
            digits.resize(static_cast<size_t>(count), '0');
            text += digits;
            break;
        }
        case 't': {
            const std::string& designator = Designator(culture, value.hour >= 12);
            text += count == 1 ? designator.substr(0, 1) : designator;
            break;
        }
        default:
            break;
        }
    }
    return text;
}

// Walks pattern and text together. The 12-hour number and the designator are held apart until the
// end because they can come in either order. pos moves only over characters that matched, so it
// never passes the end of the text and the substr calls cannot throw.
ValueResult<DateTime> DateTimeFormat::ParseExact(std::string_view text, std::string_view pattern,
                                                 const Culture& culture) {
    using Result = ValueResult<DateTime>;
    const std::string quoted = "\"" + std::string(text) + "\"";
    auto fail = [&](const std::string& why) {
        return Result::Failure("date and time " + quoted + " does not match \"" + std::string(pattern) +
                               "\": " + why);
    };

    DateTime result;
    // -1 means that no h token was read. 0 cannot serve for that, since the text may hold a 0,
    // which has to be refused below.
    int hour12 = -1;
    int pm = -1; // unknown
    size_t pos = 0;
    for (const Token& token : Tokenize(pattern)) {
        if (token.field == 0) {
            if (text.substr(pos, token.literal.size()) != token.literal) {
                return fail("expected \"" + token.literal + "\" at position " + std::to_string(pos));
            }
            pos += token.literal.size();
            continue;
        }
        if (token.field == 't') {
            const std::string& am = Designator(culture, false);
            const std::string& pmText = Designator(culture, true);
            const std::string amToken = token.count == 1 ? am.substr(0, 1) : am;
            const std::string pmToken = token.count == 1 ? pmText.substr(0, 1) : pmText;
            if (StartsWithIgnoringCase(text.substr(pos), amToken)) {
                pm = 0;
                pos += amToken.size();
            } else if (StartsWithIgnoringCase(text.substr(pos), pmToken)) {
                pm = 1;
                pos += pmToken.size();
            } else {
                return fail("no AM/PM designator at position " + std::to_string(pos));
            }
            continue;
        }
        // One-letter tokens take one or two digits; longer ones exactly as many digits as letters.
        const size_t minimum = token.count == 1 ? 1 : static_cast<size_t>(token.count);
        const size_t maximum = token.count == 1 ? 2 : static_cast<size_t>(token.count);
        size_t end = pos;
        // Takes as many digits as it may: with "Hmm", the text "0830" reads as 8 and 30, while
        // "830" reads as 83 and then fails at the minute.
        while (end < text.size() && end - pos < maximum &&
               std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end - pos < minimum) {
            return fail("expected the " + FieldName(token.field) + " at position " + std::to_string(pos));
        }
        int number = 0;
        for (size_t i = pos; i < end; ++i) {
            number = number * 10 + (text[i] - '0');
        }
        const int digits = static_cast<int>(end - pos);
        pos = end;
        switch (token.field) {
        case 'y':
            // Two-digit years turn at 50: 49 becomes 2049 and 50 becomes 1950.
            result.year = token.count <= 2 ? (number < 50 ? 2000 + number : 1900 + number) : number;
            break;
        case 'M':
            result.month = number;
            break;
        case 'd':
            result.day = number;
            break;
        case 'H':
            result.hour = number;
            break;
        case 'h':
            hour12 = number;
            break;
        case 'm':
            result.minute = number;
            break;
        case 's':
            result.second = number;
            break;
        case 'f': {
            // The digits are a decimal fraction, so their count sets the scale: "5" is 500 ms,
            // "05" is 50 ms, and "123456" is cut to 123 ms.
            int millisecond = number;
            for (int i = digits; i < 3; ++i) {
                millisecond *= 10;
            }
            for (int i = digits; i > 3; --i) {
                millisecond /= 10;
            }
            result.millisecond = millisecond;
            break;
        }
        default:
            break;
        }
    }
    // Without this, "2024/03/05x" would pass for yyyy/MM/dd.
    if (pos != text.size()) {
        return fail("unexpected \"" + std::string(text.substr(pos)) + "\" at the end");
    }
    if (hour12 >= 0) {
        if (hour12 < 1 || hour12 > 12) {
            return fail("hour " + std::to_string(hour12) + " is not between 1 and 12");
        }
        // 12 wraps to 0 before the PM half is added: 12 AM is 0, 12 PM is 12 and 1 PM is 13.
        // Without a designator the hour counts as morning. An h token overrides what an H token
        // read.
        result.hour = hour12 % 12 + (pm == 1 ? 12 : 0);
    } else if (pm == 1 && result.hour < 12) {
        // A 24-hour field beside a PM designator: 8 becomes 20, while 12 to 23 already lie in the
        // afternoon and stay.
        result.hour += 12;
    }
    // The digit counts alone let through a month 13 or a 30 February; those stop here.
    if (!result.IsValid()) {
        return fail("no such date or time");
    }
    return Result::Success(result);
}

std::string DateTimeFormat::FormatUtc(std::int64_t unixMilliseconds, std::string_view pattern,
                                      const Culture& culture) {
    return Format(DateTime::FromUnixMilliseconds(unixMilliseconds), pattern, culture);
}

std::string DateTimeFormat::FormatLocal(std::int64_t unixMilliseconds, std::string_view pattern,
                                        const Culture& culture) {
    return Format(DateTime::LocalFromUnixMilliseconds(unixMilliseconds), pattern, culture);
}

std::string DateTimeFormat::ToDefaultText(const DateTime& value, const Culture& culture) {
    return Format(value, culture.defaultDateTimePattern, culture);
}

// Uses the same pattern as ToDefaultText, so a text must be read with the culture it was written
// with; another one may expect day and month in a different order.
ValueResult<DateTime> DateTimeFormat::ParseDefaultText(std::string_view text, const Culture& culture) {
    return ParseExact(text, culture.defaultDateTimePattern, culture);
}

} // namespace Platform
