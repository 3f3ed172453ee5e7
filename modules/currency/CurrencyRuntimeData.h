#pragma once

#include <memory>
#include <vector>

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "modules/currency/CurrencyModel.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleCurrency {

class CurrencyManager;

// The shared handle to the coin service: its manager and models, published when the service has
// started. Screens and other modules read it instead of calling the manager directly.
class CurrencyRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    using ModelList = std::vector<std::shared_ptr<CurrencyModel>>;

    // None until the service has started (and once its object is gone).
    CurrencyManager* currencyManager() const { return _currencyManager.Get(); }
    Platform::Event<CurrencyManager*> OnCurrencyManagerChanged;
    // Stores and raises, every time.
    void SetCurrencyManager(CurrencyManager* value);

    const ModelList& allModels() const { return _allModels; }
    Platform::Event<const ModelList&> OnAllModelsChanged;
    // Stores and raises, every time.
    void SetAllModels(ModelList value);

private:
    Platform::Ref<CurrencyManager> _currencyManager;
    ModelList _allModels;
};

} // namespace Pennfold::ModuleCurrency
