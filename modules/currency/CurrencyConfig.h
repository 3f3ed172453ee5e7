/*
 * Holds the defaults of one currency, filled through its record fields or by the constructor and
 * read-only to other code through the getters.
 */
#pragma once

#include <cstdint>

#include "modules/currency/CurrencyAdjustableType.h"
#include "modules/currency/CurrencyType.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleCurrency {

// One currency's defaults, as the shipped configuration lists them.
class CurrencyConfig {
public:
    // Leaves the member defaults below in place: coin, no permissions and an amount of 0.
    CurrencyConfig() = default;
    CurrencyConfig(CurrencyType currencyType, CurrencyAdjustableType adjustableType,
                   std::int32_t defaultAmount)
        : _currencyType(currencyType), _adjustableType(adjustableType), _defaultAmount(defaultAmount) {}

    CurrencyType currencyType() const { return _currencyType; }
    CurrencyAdjustableType adjustableType() const { return _adjustableType; }
    std::int32_t defaultAmount() const { return _defaultAmount; }

private:
    PLATFORM_RECORD_ACCESS(CurrencyConfig);

    CurrencyType _currencyType = CurrencyType::coin;
    // With none, the model's guarded Add and Substract both refuse.
    CurrencyAdjustableType _adjustableType = CurrencyAdjustableType::none;
    // Used only when start-up adds a missing saved row; a player who already has the row keeps the
    // saved amount.
    std::int32_t _defaultAmount = 0;
};

PLATFORM_RECORD(CurrencyConfig, "Pennfold.ModuleCurrency.CurrencyConfig", FIELD(_currencyType),
                FIELD(_adjustableType), FIELD(_defaultAmount))

} // namespace Pennfold::ModuleCurrency
