#include "modules/shop/ShopModelRuntimeData.h"

#include "modules/shop/ShopManager.h"

namespace Pennfold::ModuleShop {

void ShopModelRuntimeData::SetShopManager(ShopManager* value) {
    _shopManager = Platform::Ref<ShopManager>(value);
    OnShopManagerChanged.Invoke(value);
}

void ShopModelRuntimeData::SetAllModels(ModelList value) {
    _allModels = std::move(value);
    // Raised with a copy, so a handler that publishes another list cannot pull this one away
    // from the handlers still to run.
    const ModelList raised = _allModels;
    OnAllModelsChanged.Invoke(raised);
}

void ShopModelRuntimeData::ResetAll() {
    _shopManager.Reset();
    _allModels.clear();
}

} // namespace Pennfold::ModuleShop
