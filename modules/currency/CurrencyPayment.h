#pragma once

#include <cstdint>
#include <memory>

#include "modules/currency/CurrencyModel.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/currency/CurrencyType.h"

namespace Pennfold::ModuleCurrency {

// Paying a price out of a currency, for the screens that sell something for coins. A payment
// counts only when the model exists, its balance covers the price and the balance really fell by
// the price: a refusal of the guarded Substract (its flag missing, for instance) pays nothing,
// so the caller must grant nothing.
class CurrencyPayment {
public:
    static bool CanPay(const CurrencyModel* model, std::int32_t price);
    // Substracts the price through the model's guarded Substract; true when it was paid.
    static bool Pay(CurrencyModel* model, std::int32_t price);
    // The same for the published model of a type; false while none is published.
    static bool Pay(const CurrencyRuntimeData* runtimeData, CurrencyType currencyType, std::int32_t price);
    static std::shared_ptr<CurrencyModel> FindModel(const CurrencyRuntimeData* runtimeData,
                                                    CurrencyType currencyType);
};

} // namespace Pennfold::ModuleCurrency
