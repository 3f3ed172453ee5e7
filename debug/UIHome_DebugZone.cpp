/*
 * Passes the button's coin amount to the currency manager; without runtime data or a manager the
 * click has no effect.
 */
#include "debug/UIHome_DebugZone.h"

#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"

namespace Tovrik::ModuleGMTool2 {

void UIHome_DebugZone::OnBtnAddCoinClicked(std::int32_t value) {
    if (auto* manager = _currencyRuntimeData ? _currencyRuntimeData->currencyManager() : nullptr) {
        manager->CurrencyAdd(Pennfold::ModuleCurrency::CurrencyType::coin, value);
    }
}

} // namespace Tovrik::ModuleGMTool2
