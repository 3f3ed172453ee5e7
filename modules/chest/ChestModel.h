#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modules/chest/ChestRemoteConfig.h"
#include "modules/chest/ChestRewardModel.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleChest {

class ChestManager;

// One chest: a row of the chest table by its index. Its row and reward list are asked of the
// owning manager on first read and kept.
class ChestModel {
public:
    ChestModel(ChestManager* chestManager, std::int32_t chestIndex);

    ChestManager* chestManager() const { return _chestManager.Get(); }
    std::int32_t chestIndex() const { return _chestIndex; }

    // The chest's row; an empty row (levels 0) when the manager does not know this chest.
    const ChestRemoteConfig& chestRemoteConfig();
    std::int32_t startLevel() { return chestRemoteConfig().startLevel; }
    std::int32_t endLevel() { return chestRemoteConfig().endLevel; }
    // The valid rewards in list order; none for a chest without any (asked again on every read).
    const std::vector<ChestRewardModel>* chestRewardModels();

private:
    Platform::Ref<ChestManager> _chestManager;
    std::optional<ChestRemoteConfig> _chestRemoteConfig;
    std::optional<std::vector<ChestRewardModel>> _chestRewardModels;
    std::int32_t _chestIndex;
};

} // namespace Pennfold::ModuleChest
