#pragma once

#include <memory>

#include "gameplay/level/LevelDataPair.h"
#include "gameplay/level/LevelRemoteConfig.h"
#include "gameplay/level/LevelUserData.h"
#include "platform/core/Task.h"

namespace Pennfold::ModuleLevel {

class LevelModel;

// What a level model asks of the level manager that made it: its config row, its map pair and
// its save element, and the two operations it hands on (completion, map download).
class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    // The model's row, or nullptr. The model copies it on first use: rows never change afterwards.
    virtual const LevelRemoteConfig* GetLevelModelConfig(const LevelModel& levelModel) = 0;
    // The model's pair, or nullptr. Shared, so map texts that arrive by download reach the model.
    virtual std::shared_ptr<const LevelDataPair> GetLevelDataPair(const LevelModel& levelModel) = 0;
    // The model's save element, or nullptr; with isCreateNewIfNull a missing one is created and
    // saved. The element lives in the save list, which grows, so the pointer is good only until
    // that list next changes: the model asks again on every use instead of keeping it.
    virtual const LevelSaveData* GetLevelSaveData(const LevelModel& levelModel, bool isCreateNewIfNull) = 0;
    // Marks the model's level completed (or not) and saves.
    virtual void SetIsCompleted(const LevelModel& levelModel, bool value) = 0;
    // Downloads both map texts into the model's pair; true when both arrived.
    virtual Platform::Task<bool> DoDownloadLevelDataPair(LevelModel& levelModel) = 0;
};

} // namespace Pennfold::ModuleLevel
