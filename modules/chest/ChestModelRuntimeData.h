#pragma once

#include <memory>
#include <vector>

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "modules/chest/ChestModel.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleChest {

class ChestManager;

// The chest service's shared state once it has started: the manager and every chest in table
// order.
class ChestModelRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    using ChestModelList = std::vector<std::shared_ptr<ChestModel>>;

    // None until the service has started (and once its object is gone).
    ChestManager* chestManager() const { return _chestManager.Get(); }
    const ChestModelList& allChestModels() const { return _allChestModels; }
    Platform::Event<const ChestModelList&> OnAllChestModelsChanged;

    // Stores both and raises OnAllChestModelsChanged, every time.
    void Init(ChestManager* chestManager, ChestModelList allChestModels);

private:
    Platform::Ref<ChestManager> _chestManager;
    ChestModelList _allChestModels;
};

} // namespace Pennfold::ModuleChest
