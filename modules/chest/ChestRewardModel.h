#pragma once

#include <string>
#include <utility>

#include "modules/chest/ChestRewardType.h"

namespace Pennfold::ModuleChest {

// One reward of a chest as the screens show it: its type, its value as written in the table
// (read as a number only when granted) and its icon.
class ChestRewardModel {
public:
    ChestRewardModel(ChestRewardType chestRewardType, std::string chestRewardValue, std::string rewardIcon)
        : _chestRewardType(chestRewardType), _chestRewardValue(std::move(chestRewardValue)),
          _rewardIcon(std::move(rewardIcon)) {}

    ChestRewardType chestRewardType() const { return _chestRewardType; }
    const std::string& chestRewardValue() const { return _chestRewardValue; }
    // The sprite name of the icon; empty when the reward type has no icon entry.
    const std::string& rewardIcon() const { return _rewardIcon; }

    bool operator==(const ChestRewardModel&) const = default;

private:
    ChestRewardType _chestRewardType;
    std::string _chestRewardValue;
    std::string _rewardIcon;
};

} // namespace Pennfold::ModuleChest
