#pragma once

#include "platform/io/Result.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform {

// How an enumeration appears in record JSON: its integer value (the default), or its member name
// for the few types whose files keep names.
enum class EnumJsonForm { Number, Name };

struct EnumMember {
    std::int64_t value = 0;
    std::string name;
};

// The description of one enumeration type: its full name and its members in declaration order.
// Registered next to the type with PLATFORM_ENUM; an enumeration without a description still
// works in records, as a plain number.
class EnumType {
public:
    EnumType(std::string fullName, EnumJsonForm jsonForm, std::initializer_list<EnumMember> members);

    const std::string& FullName() const { return _fullName; }
    EnumJsonForm JsonForm() const { return _jsonForm; }
    const std::vector<EnumMember>& Members() const { return _members; }

    // The first member with this value, or nothing.
    const std::string* NameOf(std::int64_t value) const;
    // The member with exactly this name (letter case matters), or nothing.
    std::optional<std::int64_t> ValueOf(std::string_view name) const;

    // The member name, or the decimal value when no member has it.
    std::string ToText(std::int64_t value) const;
    // A member name, several names joined by ',' (their values or-ed, for flag sets), or a
    // decimal number.
    ValueResult<std::int64_t> FromText(std::string_view text) const;

private:
    std::string _fullName;
    EnumJsonForm _jsonForm;
    std::vector<EnumMember> _members;
};

// An enumeration registered with PLATFORM_ENUM, and its description.
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(const E* tag) {
    { PlatformEnumType(tag) } -> std::same_as<const EnumType&>;
};

template <DescribedEnum E> const EnumType& EnumTypeOf() {
    return PlatformEnumType(static_cast<const E*>(nullptr));
}

} // namespace Platform

// Registers an enumeration's description; place it in the enumeration's own namespace, after it:
//   PLATFORM_ENUM(HelpKind, "Pennfold.HelpKind", ENUM_VALUE(Undo), ENUM_VALUE(Freeze))
// PLATFORM_ENUM_NAMED is the same for a type written to JSON by member name.
#define PLATFORM_ENUM_WITH_FORM(Type, FullName, Form, ...)                                                   \
    [[maybe_unused]] inline const ::Platform::EnumType& PlatformEnumType(const Type*) {                      \
        using Self [[maybe_unused]] = Type;                                                                  \
        static const ::Platform::EnumType description(FullName, Form, {__VA_ARGS__});                        \
        return description;                                                                                  \
    }
#define PLATFORM_ENUM(Type, FullName, ...)                                                                   \
    PLATFORM_ENUM_WITH_FORM(Type, FullName, ::Platform::EnumJsonForm::Number, __VA_ARGS__)
#define PLATFORM_ENUM_NAMED(Type, FullName, ...)                                                             \
    PLATFORM_ENUM_WITH_FORM(Type, FullName, ::Platform::EnumJsonForm::Name, __VA_ARGS__)
#define PLATFORM_ENUM_VALUE(member)                                                                          \
    ::Platform::EnumMember {                                                                                 \
        static_cast<std::int64_t>(Self::member), #member                                                     \
    }
#ifndef ENUM_VALUE
#define ENUM_VALUE(member) PLATFORM_ENUM_VALUE(member)
#endif
