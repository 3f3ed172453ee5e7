/*
 * Looks up enumeration members by value or by name, and turns values into text and back. The
 * lookups search in declaration order, and both text conversions are built on them, with decimal
 * numbers standing in for values that no member has. The members are set by the constructor and
 * not changed here afterwards.
 */
#include "platform/io/EnumType.h"

#include "platform/io/TextValue.h"

#include <limits>

namespace Platform {

EnumType::EnumType(std::string fullName, EnumJsonForm jsonForm, std::initializer_list<EnumMember> members)
    : _fullName(std::move(fullName)), _jsonForm(jsonForm), _members(members) {}

const std::string* EnumType::NameOf(std::int64_t value) const {
    for (const auto& member : _members) {
        if (member.value == value) {
            // Points into _members, so it is valid only while this description lives.
            return &member.name;
        }
    }
    return nullptr;
}

std::optional<std::int64_t> EnumType::ValueOf(std::string_view name) const {
    for (const auto& member : _members) {
        if (member.name == name) {
            return member.value;
        }
    }
    return std::nullopt;
}

std::string EnumType::ToText(std::int64_t value) const {
    const std::string* name = NameOf(value);
    return name != nullptr ? *name : std::to_string(value);
}

ValueResult<std::int64_t> EnumType::FromText(std::string_view text) const {
    std::string_view trimmed = TextValue::Trim(text);
    auto number = TextValue::ParseInteger(trimmed, std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max(), _fullName);
    // A number is accepted without checking that a member has that value.
    if (number.ok) {
        return number;
    }
    std::int64_t combined = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = trimmed.find(',', start);
        std::string_view piece =
            TextValue::Trim(trimmed.substr(start, comma == std::string_view::npos ? comma : comma - start));
        auto value = ValueOf(piece);
        if (!value) {
            return ValueResult<std::int64_t>::Failure("\"" + std::string(text) + "\" is not a member of " +
                                                      _fullName);
        }
        // With members A = 1 and B = 4, "A, B" gives 5. One unknown piece fails the whole text,
        // and the message quotes all of it.
        combined |= *value;
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    return ValueResult<std::int64_t>::Success(combined);
}

} // namespace Platform
