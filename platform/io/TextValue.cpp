/*
 * Converts scalars to and from text with std::from_chars and std::to_chars. Each parser trims its
 * input and accepts it only if the conversion consumes all that remains, so "12x" is refused
 * instead of read as 12. Failure messages quote the text as it was passed in, before trimming.
 * ParseFloat builds on ParseDouble and ShortestDouble on FormatFloat, and no state is kept between
 * calls.
 */
#include "platform/io/TextValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace Platform {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// std::from_chars takes no leading '+', which people type.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" and "++5" keep their plus and so fail in from_chars. Without the
    // test on the second character, "+-5" would read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        text.remove_prefix(1);
    }
    return text;
}

} // namespace

std::string_view TextValue::WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) {
        text.remove_prefix(bom.size());
    }
    return text;
}

std::string_view TextValue::Trim(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) {
        return {};
    }
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

ValueResult<bool> TextValue::ParseBool(std::string_view text) {
    std::string lower(Trim(text));
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (lower == "true") {
        return ValueResult<bool>::Success(true);
    }
    if (lower == "false") {
        return ValueResult<bool>::Success(false);
    }
    return ValueResult<bool>::Failure(Quoted(text) + " is not a bool (true or false)");
}

ValueResult<std::int64_t> TextValue::ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                                  std::string_view typeName) {
    std::string_view digits = WithoutPlus(Trim(text));
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // On overflow from_chars still moves end past all the digits it matched. That lets the next
    // two tests tell a number that is too large ("99999999999999999999") from one followed by
    // other characters ("99999999999999999999x").
    bool whole = !digits.empty() && end == digits.data() + digits.size();
    if (error == std::errc::result_out_of_range && whole) {
        return ValueResult<std::int64_t>::Failure(Quoted(text) + " is out of range for " +
                                                  std::string(typeName));
    }
    if (error != std::errc() || !whole) {
        return ValueResult<std::int64_t>::Failure(Quoted(text) + " is not an integer");
    }
    // The value fits 64 bits here but may not fit the caller's type: 300 with a max of 255 is
    // refused at this point.
    if (value < min || value > max) {
        return ValueResult<std::int64_t>::Failure(Quoted(text) + " is out of range for " +
                                                  std::string(typeName));
    }
    return ValueResult<std::int64_t>::Success(value);
}

ValueResult<double> TextValue::ParseDouble(std::string_view text) {
    std::string_view digits = WithoutPlus(Trim(text));
    double value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    bool whole = !digits.empty() && end == digits.data() + digits.size();
    if (error == std::errc::result_out_of_range && whole) {
        return ValueResult<double>::Failure(Quoted(text) + " is out of range for a number");
    }
    // from_chars also accepts spellings such as "inf" and "nan" without an error, so isfinite has
    // to turn them away.
    if (error != std::errc() || !whole || !std::isfinite(value)) {
        return ValueResult<double>::Failure(Quoted(text) + " is not a number");
    }
    return ValueResult<double>::Success(value);
}

ValueResult<float> TextValue::ParseFloat(std::string_view text) {
    auto parsed = ParseDouble(text);
    if (!parsed.ok) {
        return ValueResult<float>::Failure(parsed.message);
    }
    // The test must come before the cast: 1e39 is a valid double but beyond the float maximum of
    // about 3.4e38, and converting such a value is undefined behaviour.
    if (std::fabs(parsed.value) > static_cast<double>(std::numeric_limits<float>::max())) {
        return ValueResult<float>::Failure(Quoted(text) + " is out of range for float");
    }
    return ValueResult<float>::Success(static_cast<float>(parsed.value));
}

std::string TextValue::FormatBool(bool value) {
    return value ? "true" : "false";
}

std::string TextValue::FormatFloat(float value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

std::string TextValue::FormatDouble(double value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

double TextValue::ShortestDouble(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    std::string text = FormatFloat(value);
    // Starts as the plain widening, which stays in place if from_chars fails. Normally it is
    // overwritten: 0.3f gives the text "0.3" and then the double 0.3, where plain widening gives
    // 0.30000001192092896.
    double widened = static_cast<double>(value);
    std::from_chars(text.data(), text.data() + text.size(), widened);
    return widened;
}

} // namespace Platform
