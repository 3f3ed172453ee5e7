#pragma once

#include <memory>
#include <vector>

#include "gameplay/level/LevelModel.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleLevel {

class LevelManager;

// The level list and the current level, shared by the level manager (the only writer), the
// gameplay scene and the level widgets. The manager registers itself with the list; only the
// registered manager can change the current level, and every change is raised - also when the
// same model is published again, which makes the gameplay scene load that level once more.
class LevelModelRuntimeData {
public:
    using LevelModelList = std::vector<std::shared_ptr<LevelModel>>;

    LevelModelRuntimeData() = default;
    LevelModelRuntimeData(const LevelModelRuntimeData&) = delete;
    LevelModelRuntimeData& operator=(const LevelModelRuntimeData&) = delete;

    // The app's one asset; scene builders hand it to the level manager and to every reader.
    static const std::shared_ptr<LevelModelRuntimeData>& Shared();

    // The registered manager; none before Init, or once that manager is gone.
    LevelManager* levelManager() const;
    // Index = levelIndex.
    const LevelModelList& allLevelModels() const { return _allLevelModels; }
    Platform::Event<const LevelModelList&> OnAllLevelModelsChanged;

    // None until the first level is chosen.
    LevelModel* curLevelModel() const { return _curLevelModel.get(); }
    Platform::Event<LevelModel*> OnCurLevelModelChanged;

    // Registers the manager and its list, and raises OnAllLevelModelsChanged.
    void Init(LevelManager* levelManager, LevelModelList allLevelModels);
    // Only through the registered manager: stores the model (kept alive while current) and raises
    // OnCurLevelModelChanged with it.
    void SetCurLevelModel(const LevelManager* levelManager, std::shared_ptr<LevelModel> value);
    // The manager's models ask it for their data, so they go with it: the list and the current
    // level are dropped, silently, when the registered manager goes away.
    void Release(const LevelManager* levelManager);

private:
    bool IsRegistered(const LevelManager* levelManager) const;

    Platform::Ref<LevelManager> _levelManager;
    LevelModelList _allLevelModels;
    std::shared_ptr<LevelModel> _curLevelModel;
};

} // namespace Pennfold::ModuleLevel
