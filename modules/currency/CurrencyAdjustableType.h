/*
 * Defines the permission bits for changing a currency's amount, with the helpers that combine and
 * test them.
 */
#pragma once

#include <cstdint>

#include "platform/io/EnumType.h"

namespace Pennfold::ModuleCurrency {

// Which directions a currency model's guarded Add and Substract allow; a flag set.
enum class CurrencyAdjustableType : std::int32_t { none = 0, add = 2, substract = 4 };

PLATFORM_ENUM(CurrencyAdjustableType, "Pennfold.ModuleCurrency.CurrencyAdjustableType", ENUM_VALUE(none),
              ENUM_VALUE(add), ENUM_VALUE(substract))

constexpr bool HasFlag(CurrencyAdjustableType value, CurrencyAdjustableType flag) {
    // Comparing with the flag itself asks for all of its bits: 6 holds add (6 & 2 is 2), 4 does
    // not. Testing for none is true for every value.
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) ==
           static_cast<std::int32_t>(flag);
}

// add | substract gives 6, a value with no enumerator of its own.
constexpr CurrencyAdjustableType operator|(CurrencyAdjustableType a, CurrencyAdjustableType b) {
    return static_cast<CurrencyAdjustableType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

} // namespace Pennfold::ModuleCurrency
