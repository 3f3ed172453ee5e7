#pragma once

#include <type_traits>

namespace Tovrik::AdvancedMatrix {

// Bit operators for the grid's flag enumerations. An enumeration opts in by specialising
// EnableFlagOperators; other scoped enums keep their strict typing.
template <typename E>
struct EnableFlagOperators : std::false_type {};

template <typename E>
concept FlagEnum = std::is_enum_v<E> && EnableFlagOperators<E>::value;

template <FlagEnum E>
constexpr E operator|(E left, E right) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(left) | static_cast<U>(right));
}

template <FlagEnum E>
constexpr E operator&(E left, E right) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(left) & static_cast<U>(right));
}

template <FlagEnum E>
constexpr E operator^(E left, E right) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(left) ^ static_cast<U>(right));
}

template <FlagEnum E>
constexpr E operator~(E value) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(~static_cast<U>(value));
}

template <FlagEnum E>
constexpr E& operator|=(E& left, E right) {
    return left = left | right;
}

template <FlagEnum E>
constexpr E& operator&=(E& left, E right) {
    return left = left & right;
}

// True when every bit of `flags` is set in `value`.
template <FlagEnum E>
constexpr bool HasAllFlags(E value, E flags) {
    return (value & flags) == flags;
}

// True when at least one bit of `flags` is set in `value`.
template <FlagEnum E>
constexpr bool HasAnyFlag(E value, E flags) {
    using U = std::underlying_type_t<E>;
    return static_cast<U>(value & flags) != 0;
}

} // namespace Tovrik::AdvancedMatrix
