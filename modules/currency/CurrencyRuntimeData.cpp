#include "modules/currency/CurrencyRuntimeData.h"

#include "modules/currency/CurrencyManager.h"

namespace Pennfold::ModuleCurrency {

void CurrencyRuntimeData::SetCurrencyManager(CurrencyManager* value) {
    _currencyManager = Platform::Ref<CurrencyManager>(value);
    OnCurrencyManagerChanged.Invoke(value);
}

void CurrencyRuntimeData::SetAllModels(ModelList value) {
    _allModels = std::move(value);
    // Raised with a copy, so a handler that publishes another list cannot pull this one away
    // from the handlers still to run.
    const ModelList raised = _allModels;
    OnAllModelsChanged.Invoke(raised);
}

} // namespace Pennfold::ModuleCurrency
