#pragma once

#include <memory>
#include <vector>

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "modules/shop/ShopModelBase.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleShop {

class ShopManager;

// The shared handle to the shop service: its manager and its models in catalogue order,
// published when the service has started. The shop screen and the stand-alone product buttons
// read it instead of calling the manager directly.
class ShopModelRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    using ModelList = std::vector<std::shared_ptr<ShopModelBase>>;

    // None until the service has started (and once its object is gone).
    ShopManager* shopManager() const { return _shopManager.Get(); }
    Platform::Event<ShopManager*> OnShopManagerChanged;
    // Stores and raises, every time.
    void SetShopManager(ShopManager* value);

    const ModelList& allModels() const { return _allModels; }
    Platform::Event<const ModelList&> OnAllModelsChanged;
    // Stores and raises, every time.
    void SetAllModels(ModelList value);

    // Both to none, without events.
    void ResetAll();

private:
    Platform::Ref<ShopManager> _shopManager;
    ModelList _allModels;
};

} // namespace Pennfold::ModuleShop
