#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/services/GameServicesCloudConfigBase.h"
#include "modules/chest/ChestConfigDatabase.h"
#include "modules/chest/ChestModel.h"
#include "modules/chest/ChestModelRuntimeData.h"
#include "modules/chest/ChestUserData.h"

namespace Pennfold::Gameplay {
class GameControllerRuntimeData;
}
namespace Pennfold::ModuleHelp {
class HelpModelRuntimeData;
}
namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}

namespace Pennfold::ModuleChest {

// The chest service. At start-up it builds one chest per row of the chest table (a downloaded
// table in place of the shipped one when the remote-configuration switch is on and it gives
// rows) and publishes them. After each completed level the gameplay asks it to check the level:
// a chest not yet received that covers the level shows its progress screen, and on the chest's
// last level it can be opened, which grants its rewards once, marks it received and offers a
// second grant for a rewarded video.
class ChestManager : public Tovrik::GameInitializer::GameServicesCloudConfigBase {
public:
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;

    ~ChestManager() override = default;

    float GetProgress() const override { return _curInitProgress; }

    // Scene settings, set before the service starts.
    void SetChestConfigDatabase(std::shared_ptr<ChestConfigDatabase> value) { _chestConfigDatabase = std::move(value); }
    void SetChestModelRuntimeData(std::shared_ptr<ChestModelRuntimeData> value) {
        _chestModelRuntimeData = std::move(value);
    }
    void SetHelpModelRuntimeData(std::shared_ptr<ModuleHelp::HelpModelRuntimeData> value) {
        _helpModelRuntimeData = std::move(value);
    }
    void SetGameControllerRuntimeData(std::shared_ptr<Gameplay::GameControllerRuntimeData> value) {
        _gameControllerRuntimeData = std::move(value);
    }
    void SetCurrencyRuntimeData(std::shared_ptr<ModuleCurrency::CurrencyRuntimeData> value) {
        _currencyRuntimeData = std::move(value);
    }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }
    const std::shared_ptr<ChestConfigDatabase>& chestConfigDatabase() const { return _chestConfigDatabase; }

    // levelCompleted: the number of the level just completed; onCompleted continues the game (it
    // may be empty). Shows the chest progress screen of the first chest covering the level when
    // that chest is not received; otherwise continues at once.
    virtual void CheckChest(std::int32_t levelCompleted, std::function<void()> onCompleted);
    // Grants the chest's rewards, each value times the multiplier; values that are no whole
    // number are skipped.
    void GetChestRewards(ChestModel& chestModel, std::int32_t multipler);
    // The doubled claim, after its rewarded video succeeded: grants the rewards a second time
    // (saved at once), hides the screens and, once the reward screen is down, shows it again with
    // every amount doubled. onCompleted runs when the player leaves that second screen.
    Platform::Task<void> GetChestReward2(std::shared_ptr<ChestModel> chestModel, std::function<void()> onCompleted);
    // The saved state of the chest; not received past the end of the list. Never changes the list.
    ChestRewardState GetChestSaveData(const ChestModel& chestModel, bool isCreateNewIfNull = false) const;
    // Stores the state (growing the list to one entry past the chest's index when it is short)
    // and saves.
    void SetChestRewardState(const ChestModel& chestModel, ChestRewardState chestRewardState);
    // None for a model this manager did not build (or, for rewards, one without valid rewards).
    const std::vector<ChestRewardModel>* GetChestRewardModels(const ChestModel* chestModel) const;
    const ChestRemoteConfig* GetChestModelConfig(const ChestModel* chestModel) const;
    // Every chest in table order.
    const ChestModelRuntimeData::ChestModelList& allChestModels() const { return _allChestModels; }
    void DoSaveUserData();
    // A developer command: checks level 6 with nothing to continue.
    void DoTestChest();

protected:
    Platform::Task<void> TaskLoadService(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;
    Platform::Task<void>
    TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                           std::vector<Platform::Ref<Tovrik::GameInitializer::GameServicesBase>> waitForServices) override;
    Platform::Task<void> OnSuccess(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> OnError(Platform::CancellationToken cancelToken, std::string errorMessage) override;
    // Runs the base download only while the remote-configuration switch is on.
    Platform::Task<void> TaskDownLoadCloudConfig(Platform::CancellationToken cancelToken) override;

private:
    void ApplyDownloadedTable();
    void OpenChest(const std::shared_ptr<ChestModel>& chestModel, const std::function<void()>& onCompleted);
    void PlaySound(const char* audioID) const;

    std::shared_ptr<ChestConfigDatabase> _chestConfigDatabase;
    std::shared_ptr<ChestModelRuntimeData> _chestModelRuntimeData;
    std::shared_ptr<ModuleHelp::HelpModelRuntimeData> _helpModelRuntimeData;
    std::shared_ptr<Gameplay::GameControllerRuntimeData> _gameControllerRuntimeData;
    std::shared_ptr<ModuleCurrency::CurrencyRuntimeData> _currencyRuntimeData;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    float _curInitProgress = 0;
    std::map<const ChestModel*, ChestRemoteConfig> _chestModelConfigDict;
    std::map<const ChestModel*, std::vector<ChestRewardModel>> _chestModelRewardDataDict;
    // Keeps the models the maps are keyed by alive for as long as the maps hold them.
    ChestModelRuntimeData::ChestModelList _allChestModels;
};

} // namespace Pennfold::ModuleChest
