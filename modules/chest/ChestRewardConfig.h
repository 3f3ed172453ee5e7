/*
 * Pairs a reward type with a sprite name, so that ChestConfigDatabase can find the icon for a
 * reward by its type.
 */
#pragma once

#include <string>
#include <utility>

#include "modules/chest/ChestRewardType.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleChest {

// The icon shown for one reward type.
class ChestRewardConfig {
public:
    ChestRewardConfig() = default;
    ChestRewardConfig(ChestRewardType rewardType, std::string iconReward)
        : _rewardType(rewardType), _iconReward(std::move(iconReward)) {}

    ChestRewardType rewardType() const { return _rewardType; }
    // The sprite name of the icon.
    const std::string& iconReward() const { return _iconReward; }

private:
    PLATFORM_RECORD_ACCESS(ChestRewardConfig);

    // An entry left at its default counts as a coin entry, and the lookup takes the first match,
    // so it would hide a later coin icon.
    ChestRewardType _rewardType = ChestRewardType::coin;
    std::string _iconReward;
};

PLATFORM_RECORD(ChestRewardConfig, "Pennfold.ModuleChest.ChestRewardConfig", FIELD(_rewardType), FIELD(_iconReward))

} // namespace Pennfold::ModuleChest
