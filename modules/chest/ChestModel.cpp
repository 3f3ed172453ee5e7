/*
 * Lets a chest fetch its table row and rewards from its manager on demand and keep its own copies.
 */
#include "modules/chest/ChestModel.h"

#include "modules/chest/ChestManager.h"

namespace Pennfold::ModuleChest {

// Looks nothing up, because TaskInit creates the model before filling its map entries.
ChestModel::ChestModel(ChestManager* chestManager, std::int32_t chestIndex)
    : _chestManager(chestManager), _chestIndex(chestIndex) {}

const ChestRemoteConfig& ChestModel::chestRemoteConfig() {
    if (!_chestRemoteConfig) {
        ChestManager* manager = _chestManager.Get();
        const ChestRemoteConfig* row = manager == nullptr ? nullptr : manager->GetChestModelConfig(this);
        if (row == nullptr) {
            // Static, so the returned reference stays valid. It is not kept in the model, so a
            // later read asks the manager again.
            static const ChestRemoteConfig unknown{};
            return unknown;
        }
        _chestRemoteConfig = *row;
    }
    return *_chestRemoteConfig;
}

const std::vector<ChestRewardModel>* ChestModel::chestRewardModels() {
    if (!_chestRewardModels) {
        ChestManager* manager = _chestManager.Get();
        const std::vector<ChestRewardModel>* rewards = manager == nullptr ? nullptr : manager->GetChestRewardModels(this);
        if (rewards == nullptr) {
            return nullptr;
        }
        _chestRewardModels = *rewards;
    }
    // Points into the model's own copy, so it lasts as long as the model.
    return &*_chestRewardModels;
}

} // namespace Pennfold::ModuleChest
