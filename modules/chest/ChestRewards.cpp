/*
 * Turns the text of a chest's reward list into typed items and does the number work a grant needs.
 * Parse strips the blanks, splits the list at "|" and each item at "-", then lets ReadType judge
 * the first part while the second stays text. ReadValue and Multiplied are later steps left to the
 * caller, so an item can be listed even though its value is no number. Nothing is kept between
 * calls.
 */
#include "modules/chest/ChestRewards.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace Pennfold::ModuleChest {

namespace {

// std::isspace is undefined for negative values other than EOF, and char may be signed, so bytes
// above 127 must be made unsigned first.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole text as a decimal number of type T (a leading "+" or "-" allowed), or nothing.
template <class T> std::optional<T> WholeNumber(std::string_view text) {
    // std::from_chars takes a leading "-" but no "+", so one "+" is dropped here. The second test
    // keeps "+-5" from then being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return std::nullopt;
        }
    }
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop position must be the end of the text: "12x" stops at "x" and gives nothing. A
    // number too large for T reports an error and gives nothing either.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The parts are views into the given text, which must outlive them. There is one part more than
// there are separators, empty ones included: "a||b" gives "a", "" and "b", and an empty text gives
// one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

} // namespace

std::string ChestRewards::WithoutBlanks(std::string_view rewards) {
    std::string cleaned;
    std::copy_if(rewards.begin(), rewards.end(), std::back_inserter(cleaned), [](char c) { return !IsBlank(c); });
    return cleaned;
}

std::optional<ChestRewardType> ChestRewards::ReadType(std::string_view text) {
    const Platform::EnumType& types = Platform::EnumTypeOf<ChestRewardType>();
    if (std::optional<std::int64_t> byName = types.ValueOf(text)) {
        return static_cast<ChestRewardType>(*byName);
    }
    // Names are tried first, then numbers: "2" gives helpFreeze, while "9" is a number but no
    // member and gives nothing.
    std::optional<std::int64_t> number = WholeNumber<std::int64_t>(text);
    if (number && types.NameOf(*number) != nullptr) {
        return static_cast<ChestRewardType>(*number);
    }
    return std::nullopt;
}

std::optional<std::int32_t> ChestRewards::ReadValue(std::string_view text) {
    return WholeNumber<std::int32_t>(Trimmed(text));
}

std::int32_t ChestRewards::Multiplied(std::int32_t value, std::int32_t multiplier) {
    // Two 32-bit factors cannot overflow 64 bits. 2000000000 x 2 is 4000000000 here and is then
    // cut to 2147483647.
    const std::int64_t product = static_cast<std::int64_t>(value) * multiplier;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(product, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::vector<ChestRewards::Item> ChestRewards::Parse(std::string_view rewards) {
    std::vector<Item> items;
    // Kept in a local because the views made below point into it; the items copy their value out
    // before it goes.
    const std::string cleaned = WithoutBlanks(rewards);
    if (cleaned.empty()) {
        return items;
    }
    for (std::string_view item : Split(cleaned, '|')) {
        const std::vector<std::string_view> parts = Split(item, '-');
        std::optional<ChestRewardType> type = ReadType(parts[0]);
        // Split returns at least one part, so parts[0] exists. "coin" has no second part and is
        // skipped, while "coin-" has an empty one and is kept with an empty value.
        if (!type || parts.size() < 2) {
            continue;
        }
        items.push_back(Item{*type, std::string(parts[1])});
    }
    return items;
}

} // namespace Pennfold::ModuleChest
