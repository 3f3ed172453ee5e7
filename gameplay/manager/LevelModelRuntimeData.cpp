#include "gameplay/manager/LevelModelRuntimeData.h"

#include <utility>

#include "gameplay/manager/LevelManager.h"

namespace Pennfold::ModuleLevel {

const std::shared_ptr<LevelModelRuntimeData>& LevelModelRuntimeData::Shared() {
    static const auto shared = std::make_shared<LevelModelRuntimeData>();
    return shared;
}

LevelManager* LevelModelRuntimeData::levelManager() const { return _levelManager.Get(); }

bool LevelModelRuntimeData::IsRegistered(const LevelManager* levelManager) const {
    return levelManager != nullptr && _levelManager.Get() == levelManager;
}

void LevelModelRuntimeData::Init(LevelManager* levelManager, LevelModelList allLevelModels) {
    _levelManager = Platform::Ref<LevelManager>(levelManager);
    _allLevelModels = std::move(allLevelModels);
    // Handlers get their own copy, so one that re-initialises cannot change what later ones see.
    const LevelModelList raised = _allLevelModels;
    OnAllLevelModelsChanged.Invoke(raised);
}

void LevelModelRuntimeData::SetCurLevelModel(const LevelManager* levelManager, std::shared_ptr<LevelModel> value) {
    if (!IsRegistered(levelManager)) {
        return;
    }
    _curLevelModel = std::move(value);
    // Kept alive for the handlers even if one of them publishes another level.
    std::shared_ptr<LevelModel> raised = _curLevelModel;
    OnCurLevelModelChanged.Invoke(raised.get());
}

void LevelModelRuntimeData::Release(const LevelManager* levelManager) {
    // Compared by identity: during its destruction the manager's handle already reads none.
    if (levelManager == nullptr || _levelManager.Identity() == nullptr) {
        return;
    }
    if (_levelManager.Get() != levelManager && !_levelManager.IsDestroyed()) {
        return;
    }
    _levelManager.Reset();
    _allLevelModels.clear();
    _curLevelModel.reset();
}

} // namespace Pennfold::ModuleLevel
