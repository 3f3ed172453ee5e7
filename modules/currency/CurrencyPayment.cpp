/*
 * Takes a price out of a currency and reports whether it was really paid. The overload by type
 * finds the published model and hands it to the overload by model, which checks the balance,
 * substracts and compares the balance before and after.
 */
#include "modules/currency/CurrencyPayment.h"

#include <string>

#include "modules/currency/CurrencyManager.h"
#include "platform/core/Log.h"

namespace Pennfold::ModuleCurrency {

std::shared_ptr<CurrencyModel> CurrencyPayment::FindModel(const CurrencyRuntimeData* runtimeData,
                                                          CurrencyType currencyType) {
    // Gives null while there is no runtime data, no manager set in it, or no model of that type.
    CurrencyManager* manager = runtimeData == nullptr ? nullptr : runtimeData->currencyManager();
    return manager == nullptr ? nullptr : manager->GetCurrencyModel(currencyType);
}

bool CurrencyPayment::CanPay(const CurrencyModel* model, std::int32_t price) {
    // A price of 0 or below cannot be paid, so free items need their own path. A balance equal to
    // the price is enough.
    return model != nullptr && price > 0 && model->currencyData() != nullptr && model->amount() >= price;
}

bool CurrencyPayment::Pay(CurrencyModel* model, std::int32_t price) {
    if (!CanPay(model, price)) {
        return false;
    }
    // Substract returns nothing, so success is read from the balance: 50 with a price of 30 must
    // leave 20, while a refusal leaves 50 and counts as unpaid.
    const std::int64_t before = model->amount();
    model->Substract(price);
    const std::int64_t after = model->amount();
    if (after != before - price) {
        Platform::Log::Error("[CurrencyPayment] Pay | " + std::to_string(price) +
                             " not paid: the balance went from " + std::to_string(before) + " to " +
                             std::to_string(after));
        return false;
    }
    return true;
}

bool CurrencyPayment::Pay(const CurrencyRuntimeData* runtimeData, CurrencyType currencyType,
                          std::int32_t price) {
    std::shared_ptr<CurrencyModel> model = FindModel(runtimeData, currencyType);
    // A null model needs no test here, because CanPay refuses it.
    return Pay(model.get(), price);
}

} // namespace Pennfold::ModuleCurrency
