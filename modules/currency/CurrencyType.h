/*
 * Lists the currencies as 32-bit numbers and registers their names with the platform.
 */
#pragma once

#include <cstdint>

#include "platform/io/EnumType.h"

namespace Pennfold::ModuleCurrency {

enum class CurrencyType : std::int32_t { coin = 0 };

PLATFORM_ENUM(CurrencyType, "Pennfold.ModuleCurrency.CurrencyType", ENUM_VALUE(coin))

} // namespace Pennfold::ModuleCurrency
