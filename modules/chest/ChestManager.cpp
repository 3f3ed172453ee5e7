/*
 * Builds the chests at start-up, then decides after a level whether a chest screen interrupts the
 * game. TaskInit settles which table applies, fills two maps keyed by model address and publishes
 * the models, which later read their row and rewards back through those maps. CheckChest leads to
 * OpenChest through a screen callback, and OpenChest to GetChestReward2 in the same way. The
 * onCompleted callback travels along this chain, and a step that cannot show its screen runs it so
 * the game goes on. Saved states are stored by table position.
 */
#include "modules/chest/ChestManager.h"

#include <algorithm>

#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"
#include "foundation/gui/GUIParameter.h"
#include "foundation/storage/UserData.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/chest/ChestRewards.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyModel.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/screens/UIChest.h"
#include "shell/screens/UIChestReward.h"

namespace Pennfold::ModuleChest {

using Tovrik::AudioManager::AudioChannels;
using Tovrik::AudioManager::AudioIDs;
using Tovrik::GameInitializer::GameServicesBase;
using Tovrik::GameInitializer::GameServicesCloudConfigBase;

namespace {

constexpr const char* LogTag = "[ChestManager] ";

// Calling an empty std::function throws, and CheckChest accepts an empty onCompleted, so
// continuations run from this class go through here.
void Run(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

// Types without a case of their own become revive, coin included, so GetChestRewards must deal
// with coin before calling this. A new help reward needs its own case here.
ModuleHelp::HelpType HelpTypeOf(ChestRewardType type) {
    switch (type) {
    case ChestRewardType::helpUndo:
        return ModuleHelp::HelpType::undo;
    case ChestRewardType::helpFreeze:
        return ModuleHelp::HelpType::freezeTime;
    case ChestRewardType::helpRemoveItem:
        return ModuleHelp::HelpType::removeItem;
    default:
        return ModuleHelp::HelpType::revive;
    }
}

} // namespace

// ---- service operations -------------------------------------------------------------------

Platform::Task<void> ChestManager::TaskLoadService(Platform::CancellationToken cancelToken) {
    co_await GameServicesCloudConfigBase::TaskLoadService(std::move(cancelToken));
}

Platform::Task<void> ChestManager::TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                                                          std::vector<Platform::Ref<GameServicesBase>> waitForServices) {
    co_await GameServicesCloudConfigBase::TaskWaitServicesInited(std::move(cancelToken), std::move(waitForServices));
}

Platform::Task<void> ChestManager::OnSuccess(Platform::CancellationToken cancelToken) {
    co_await GameServicesCloudConfigBase::OnSuccess(std::move(cancelToken));
}

Platform::Task<void> ChestManager::OnError(Platform::CancellationToken cancelToken, std::string errorMessage) {
    co_await GameServicesCloudConfigBase::OnError(std::move(cancelToken), std::move(errorMessage));
}

Platform::Task<void> ChestManager::TaskDownLoadCloudConfig(Platform::CancellationToken cancelToken) {
    return TaskDownLoadCloudConfigWhileRemoteConfig(std::move(cancelToken));
}

// Must run before TaskInit builds the models, because they are made from the database rows. It
// uses _chestConfigDatabase unchecked; TaskInit makes sure one exists first.
void ChestManager::ApplyDownloadedTable() {
    const std::vector<std::uint8_t>* bytes = FirstTableData();
    if (bytes == nullptr) {
        return;
    }
    const std::string text(bytes->begin(), bytes->end());
    std::optional<std::vector<ChestRemoteConfig>> rows =
        ChestConfigDatabase::ReadTable(text, "the downloaded chest table");
    // Empty also covers a table whose rows ReadTable all dropped, so such a download cannot wipe
    // out the shipped chests. If even one row survives, the surviving rows replace the whole
    // shipped table.
    if (!rows || rows->empty()) {
        Platform::Log::Warning(std::string(LogTag) + "The downloaded chest table holds no rows; the shipped table stays");
        return;
    }
    _chestConfigDatabase->InitAllChestRemoteConfigs(std::move(*rows));
}

Platform::Task<void> ChestManager::TaskInit(Platform::CancellationToken /*cancelToken*/) {
    if (_chestConfigDatabase == nullptr) {
        Platform::Log::Error(std::string(LogTag) + "No chest configuration is set; there are no chests");
        _chestConfigDatabase = std::make_shared<ChestConfigDatabase>();
    }
    ApplyDownloadedTable();

    // Both maps are emptied while _allChestModels still holds the old models, so no key outlives
    // its model.
    _chestModelConfigDict.clear();
    _chestModelRewardDataDict.clear();
    ChestModelRuntimeData::ChestModelList chests;
    const std::vector<ChestRemoteConfig>& rows = _chestConfigDatabase->allChestRemoteConfigs();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The row's position becomes the chest's index and so its slot in the save record.
        // Reordering the table, or inserting a row before others, makes existing saved states
        // apply to different chests.
        auto chest = std::make_shared<ChestModel>(this, static_cast<std::int32_t>(i));
        ChestRemoteConfig row = rows[i];
        // The row keeps its reward list without blanks.
        row.rewards = ChestRewards::WithoutBlanks(row.rewards);
        for (const ChestRewards::Item& item : ChestRewards::Parse(row.rewards)) {
            // A reward type without an icon entry is still granted; only its icon name is left
            // empty.
            const ChestRewardConfig* icon = _chestConfigDatabase->GetChestRewardConfig(item.type);
            // The map entry is created by the first valid reward. A chest without any gets no
            // entry, which is why GetChestRewardModels returns null for it.
            _chestModelRewardDataDict[chest.get()].emplace_back(item.type, item.value,
                                                                icon != nullptr ? icon->iconReward() : std::string{});
        }
        // The row is moved away only here, after its reward text has been parsed.
        _chestModelConfigDict.emplace(chest.get(), std::move(row));
        chests.push_back(std::move(chest));
    }
    // The list and both maps must be complete before Init below, since Init raises
    // OnAllChestModelsChanged and a handler may at once ask a chest for its levels or rewards.
    _allChestModels = chests;

    if (_chestModelRuntimeData != nullptr) {
        _chestModelRuntimeData->Init(this, chests);
    } else {
        Platform::Log::Error(std::string(LogTag) + "No ChestModelRuntimeData; the chests are not published");
    }
    if (_gameControllerRuntimeData != nullptr) {
        _gameControllerRuntimeData->SetChestManager(this);
    } else {
        Platform::Log::Error(std::string(LogTag) + "No GameControllerRuntimeData; levels are not checked for chests");
    }
    // GetProgress reports 1 from here on, while the service is marked initialized only after the
    // end-of-frame wait.
    _curInitProgress = 1;
    co_await Platform::Tasks::EndOfFrame();
    MarkInitialized();
}

// ---- lookups and saved states -------------------------------------------------------------

const std::vector<ChestRewardModel>* ChestManager::GetChestRewardModels(const ChestModel* chestModel) const {
    // Looked up by address, so a copy of a model is not found. The returned pointer reaches into
    // the map and is good until TaskInit clears it.
    auto found = _chestModelRewardDataDict.find(chestModel);
    return found == _chestModelRewardDataDict.end() ? nullptr : &found->second;
}

const ChestRemoteConfig* ChestManager::GetChestModelConfig(const ChestModel* chestModel) const {
    auto found = _chestModelConfigDict.find(chestModel);
    return found == _chestModelConfigDict.end() ? nullptr : &found->second;
}

// The flag is ignored. Without a save record each chest reads as not received.
ChestRewardState ChestManager::GetChestSaveData(const ChestModel& chestModel, bool /*isCreateNewIfNull*/) const {
    const UserData* userData = UserData::Static();
    return userData == nullptr ? ChestRewardState::notReceived
                               : userData->chestUserData().StateOf(chestModel.chestIndex());
}

void ChestManager::SetChestRewardState(const ChestModel& chestModel, ChestRewardState chestRewardState) {
    UserData* userData = UserData::Static();
    // A negative index has to be stopped here, as the cast to std::size_t below would turn it into
    // a huge position.
    if (userData == nullptr || chestModel.chestIndex() < 0) {
        Platform::Log::Error(std::string(LogTag) + "SetChestRewardState | no save record; the chest state is not kept");
        return;
    }
    std::vector<ChestRewardState>& states = userData->chestUserData().chestSaveDatas();
    const auto index = static_cast<std::size_t>(chestModel.chestIndex());
    // With 3 saved states and index 4, the list grows to 6: the old three stay, slot 4 takes the
    // new state and slots 3 and 5 read not received.
    if (index >= states.size()) {
        states.resize(index + 2, ChestRewardState::notReceived);
    }
    states[index] = chestRewardState;
    DoSaveUserData();
}

void ChestManager::DoSaveUserData() {
    if (UserData* userData = UserData::Static()) {
        userData->SelfSave();
    }
}

// ---- granting ----------------------------------------------------------------------------

void ChestManager::GetChestRewards(ChestModel& chestModel, std::int32_t multipler) {
    // Grants without looking at the saved state, so calling twice grants twice; GetChestReward2
    // relies on this. Marking the chest received is left to OpenChest.
    const std::vector<ChestRewardModel>* listed = chestModel.chestRewardModels();
    if (listed == nullptr) {
        return;
    }
    // The loop runs over a copy, so it does not depend on the model's kept list while currency and
    // help code runs.
    const std::vector<ChestRewardModel> rewards = *listed;
    for (const ChestRewardModel& reward : rewards) {
        std::optional<std::int32_t> value = ChestRewards::ReadValue(reward.chestRewardValue());
        if (!value) {
            continue;
        }
        const std::int32_t amount = ChestRewards::Multiplied(*value, multipler);
        if (reward.chestRewardType() == ChestRewardType::coin) {
            ModuleCurrency::CurrencyManager* coins =
                _currencyRuntimeData == nullptr ? nullptr : _currencyRuntimeData->currencyManager();
            std::shared_ptr<ModuleCurrency::CurrencyModel> coin =
                coins == nullptr ? nullptr : coins->GetCurrencyModel(ModuleCurrency::CurrencyType::coin);
            if (coin != nullptr) {
                coin->Add(amount);
                Platform::Log::Info(std::string(LogTag) + "GetChestRewards | chest " +
                                    std::to_string(chestModel.chestIndex()) + " | coin +" + std::to_string(amount) +
                                    " | coins " + std::to_string(coin->amount()));
            }
            // Stands outside the null check on purpose of flow: a coin reward with no coin model
            // is skipped here instead of falling through to HelpTypeOf, which would make it a
            // revive.
            continue;
        }
        ModuleHelp::HelpManager* helps = _helpModelRuntimeData == nullptr ? nullptr : _helpModelRuntimeData->helpManager();
        if (helps != nullptr) {
            helps->AddHelp(HelpTypeOf(reward.chestRewardType()), amount);
        }
    }
}

// ---- the check and the screens -----------------------------------------------------------

void ChestManager::PlaySound(const char* audioID) const {
    if (_audioRuntimeData != nullptr) {
        _audioRuntimeData->PlaySFX(AudioChannels::Channel_General, audioID);
    }
}

void ChestManager::CheckChest(std::int32_t levelCompleted, std::function<void()> onCompleted) {
    // Only the range decides: a received chest hides a later one over the same level.
    auto covering = std::find_if(_allChestModels.begin(), _allChestModels.end(),
                                 [levelCompleted](const std::shared_ptr<ChestModel>& chest) {
                                     return chest->startLevel() <= levelCompleted &&
                                            levelCompleted <= chest->endLevel();
                                 });
    // With chests over levels 1 to 5 and 5 to 8, level 5 finds the first one. Once that is
    // received, level 5 just continues, and the second is first seen at level 6.
    if (covering == _allChestModels.end() || GetChestSaveData(**covering) == ChestRewardState::received) {
        Run(onCompleted);
        return;
    }
    GUIManager* guiManager = GUIManager::instance();
    if (guiManager == nullptr) {
        Platform::Log::Error(std::string(LogTag) + "CheckChest | no screen manager; the game goes on without the chest");
        Run(onCompleted);
        return;
    }
    std::shared_ptr<ChestModel> chest = *covering;
    // For a chest over levels 1 to 5, levels 1 to 4 only show progress; level 5 plays the sound
    // and allows opening.
    const bool isOpenable = levelCompleted == chest->endLevel();
    if (isOpenable) {
        PlaySound(AudioIDs::GENERAL_ChestReached);
    }
    // The screen keeps this callback, so it holds a Ref and checks it when run, in case the
    // manager is gone by then. The chest is held by shared_ptr and stays alive.
    Platform::Ref<ChestManager> self(this);
    auto data = std::make_shared<UIChest::Data>(chest, levelCompleted, isOpenable, onCompleted,
                                                [self, chest, onCompleted] {
                                                    if (ChestManager* manager = self.Get()) {
                                                        manager->OpenChest(chest, onCompleted);
                                                    }
                                                });
    // Hiding comes first, because the other order would hide the chest screen too.
    guiManager->HideAllGUI();
    if (!guiManager->ShowGUI(GUIName::UIChestHandler, {data})) {
        Platform::Log::Error(std::string(LogTag) + "CheckChest | the chest screen cannot show; the game goes on");
        Run(onCompleted);
    }
}

// Grants and saves before any screen appears, so a missing screen manager or a failed ShowGUI
// costs the player nothing.
void ChestManager::OpenChest(const std::shared_ptr<ChestModel>& chestModel, const std::function<void()>& onCompleted) {
    GetChestRewards(*chestModel, 1);
    // This mark keeps CheckChest from offering the chest again. It follows the grant, so the save
    // it triggers comes after the rewards were added.
    SetChestRewardState(*chestModel, ChestRewardState::received);
    GUIManager* guiManager = GUIManager::instance();
    if (guiManager == nullptr) {
        Run(onCompleted);
        return;
    }
    Platform::Ref<ChestManager> self(this);
    // The first callback starts the second grant as a detached task, since a plain callback cannot
    // await it; onCompleted is also handed over separately.
    auto data = std::make_shared<UIChestReward::Data>(chestModel, 1, false,
                                                      [self, chestModel, onCompleted] {
                                                          if (ChestManager* manager = self.Get()) {
                                                              manager->GetChestReward2(chestModel, onCompleted)
                                                                  .Forget("ChestManager.GetChestReward2");
                                                          }
                                                      },
                                                      onCompleted);
    guiManager->HideAllGUI();
    if (!guiManager->ShowGUI(GUIName::UIChestRewardHandler, {data})) {
        Platform::Log::Error(std::string(LogTag) + "OpenChest | the chest reward screen cannot show; the game goes on");
        Run(onCompleted);
    }
}

// Parameters are taken by value because the coroutine outlives the callback that starts it, and
// references could dangle after the first wait. The multiplier stays 1 because OpenChest has
// already granted once: a coin reward of 50 gives 50 there and 50 here, matching the 100 shown for
// multiplier 2.
Platform::Task<void> ChestManager::GetChestReward2(std::shared_ptr<ChestModel> chestModel,
                                                   std::function<void()> onCompleted) {
    // Granted and saved as soon as the video has paid for it, so leaving the game on the second
    // screen loses nothing; that screen only shows the doubled amounts.
    GetChestRewards(*chestModel, 1);
    GUIManager* guiManager = GUIManager::instance();
    if (guiManager == nullptr) {
        Run(onCompleted);
        co_return;
    }
    guiManager->HideAllGUI();
    // The reward screen is down once it has hidden, whether its object is kept or destroyed.
    const Platform::CancellationToken untilGone = Platform::CancellationToken::FromObject(GetGameObject());
    // The same screen is shown again below, so its first showing must end before that. The manager
    // is looked up on each poll, and a missing manager or handler counts as gone, so the wait
    // cannot hang on either.
    co_await Platform::Tasks::WaitUntil(
        [] {
            GUIManager* live = GUIManager::instance();
            Velloc::GUI::GUIHandlerBase* handler =
                live == nullptr ? nullptr : live->HandlerAt(GUIName::UIChestRewardHandler);
            return handler == nullptr || handler->status() == Velloc::GUI::GUIStatus::Hidden ||
                   handler->status() == Velloc::GUI::GUIStatus::Invalid;
        },
        untilGone);
    co_await Platform::Tasks::EndOfFrame(untilGone);
    // Fetched again because the screen manager may have gone away during the waits.
    guiManager = GUIManager::instance();
    // The empty callback means this second screen cannot start another grant.
    auto data = std::make_shared<UIChestReward::Data>(chestModel, 2, true, [] {}, onCompleted);
    if (guiManager == nullptr || !guiManager->ShowGUI(GUIName::UIChestRewardHandler, {data})) {
        Platform::Log::Error(std::string(LogTag) + "GetChestReward2 | the chest reward screen cannot show; the game goes on");
        Run(onCompleted);
    }
}

// The chest can be opened only if the first one covering level 6 also ends there.
void ChestManager::DoTestChest() {
    CheckChest(6, [] {});
}

} // namespace Pennfold::ModuleChest
