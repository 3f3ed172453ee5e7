#include "modules/chest/ChestModelRuntimeData.h"

#include "modules/chest/ChestManager.h"

namespace Pennfold::ModuleChest {

void ChestModelRuntimeData::Init(ChestManager* chestManager, ChestModelList allChestModels) {
    _chestManager = Platform::Ref<ChestManager>(chestManager);
    _allChestModels = std::move(allChestModels);
    // Raised with a copy, so a handler that publishes another list cannot pull this one away.
    const ChestModelList raised = _allChestModels;
    OnAllChestModelsChanged.Invoke(raised);
}

} // namespace Pennfold::ModuleChest
