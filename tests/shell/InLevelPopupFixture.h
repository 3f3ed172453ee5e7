/*
 * Adds running help and coin services, a save record and scripted rewarded videos to the in-level
 * screens. Each test gets its own temporary data folder, so saved values neither come from nor
 * reach another test. SetUp only creates the empty runtime data and hands it to the screens; a
 * test then calls StartHelps or StartCoins to fill it, which also sets the manager pointers that
 * HelpCount and Coins read.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "InLevelFixture.h"
#include "foundation/storage/UserData.h"
#include "modules/currency/CurrencyAdjustableType.h"
#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyModel.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpConfigDatabase.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Preferences.h"
#include "services/ads/AdsManager.h"

namespace ShellTest {

// An advertising object whose rewarded videos end as the test says: at once with the given
// outcome, or held until the test answers them.
class ScriptedAds : public AdsManager {
public:
    void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                            const std::vector<std::string>& /*parameter*/) override {
        // Noted before the outcome is decided, so held and failed requests count as well.
        placements.push_back(placement);
        if (holdAnswers) {
            pending.push_back(std::move(onfinishCallback));
        } else if (onfinishCallback) {
            onfinishCallback(succeed, succeed ? "" : "TimeOut");
        }
    }
    void Answer(bool isSuccess) {
        // The list is taken out before the callbacks run: one that asks for another video then
        // adds to a fresh list, not to the one being walked. The clear makes the moved-from vector
        // certainly empty.
        auto answers = std::move(pending);
        pending.clear();
        for (auto& answer : answers) {
            if (answer) {
                answer(isSuccess, isSuccess ? "" : "TimeOut");
            }
        }
    }
    bool succeed = true;
    bool holdAnswers = false;
    std::vector<std::string> placements;
    std::vector<RewardCallback> pending;
};

// The in-level screens with the help and coin services started on a save record in a temporary
// data folder: the revive help and the other helps with the counts the test asks for, and coins.
class InLevelPopupFixture : public InLevelFixture {
protected:
    using HelpType = Pennfold::ModuleHelp::HelpType;
    using CurrencyType = Pennfold::ModuleCurrency::CurrencyType;
    using CurrencyAdjustableType = Pennfold::ModuleCurrency::CurrencyAdjustableType;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pennfold-inlevel-XXXXXX").string();
        // mkdtemp creates the folder and writes its unique name over the X characters, so the
        // string holds the real path afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _dataFolder = pattern;
        // The override and the preferences reset come before the save record is created, so that
        // it starts from the empty folder and not from values an earlier test left in memory.
        Platform::DataFolder::SetOverride(_dataFolder);
        Platform::Preferences::ResetShared();
        userData = std::make_unique<Pennfold::UserData>();
        userData->SetToStatic();
        helps = std::make_shared<Pennfold::ModuleHelp::HelpModelRuntimeData>();
        coins = std::make_shared<Pennfold::ModuleCurrency::CurrencyRuntimeData>();
        // Must come last, because the base SetUp calls the virtual Context, which here hands out
        // the helps and coins pointers. Created any later, they would reach the screens as null.
        InLevelFixture::SetUp();
    }
    void TearDown() override {
        // The reverse of SetUp: the screens go while the save record still exists, and the folder
        // is deleted only after nothing is directed to it. With an error code remove_all reports a
        // failed deletion without throwing, so it cannot fail the test.
        InLevelFixture::TearDown();
        userData.reset();
        Platform::Preferences::ResetShared();
        Platform::DataFolder::SetOverride({});
        std::error_code error;
        std::filesystem::remove_all(_dataFolder, error);
    }

    ScreenTemplateContext Context() override {
        ScreenTemplateContext context = InLevelFixture::Context();
        context.helpModelRuntimeData = helps;
        context.currencyRuntimeData = coins;
        return context;
    }

    // Starts the help service with these start counts (a type left out has no model).
    void StartHelps(std::vector<std::pair<HelpType, int>> counts) {
        std::vector<Pennfold::ModuleHelp::HelpConfig> configs;
        for (auto [type, count] : counts) {
            // Name and icon are built from the type's number, so a type with value 3 becomes
            // "Help3" with "icon_3".
            configs.emplace_back(type, "Help" + std::to_string(static_cast<int>(type)),
                                 "icon_" + std::to_string(static_cast<int>(type)), count, true);
        }
        StartHelps(std::move(configs));
    }
    // Starts the help service with these configurations.
    void StartHelps(std::vector<Pennfold::ModuleHelp::HelpConfig> configs) {
        helpManager = GameObject::Create("HelpManager")->AddComponent<Pennfold::ModuleHelp::HelpManager>();
        // The service gets its configuration and shared data before Start, since loading works
        // from them.
        helpManager->SetHelpConfigDatabase(std::make_shared<Pennfold::ModuleHelp::HelpConfigDatabase>(configs));
        helpManager->SetHelpModelRuntimeData(helps);
        helpManager->SetGameControllerRuntimeData(state);
        helpManager->SetAnalyticHelperRuntimeData(analytics);
        Start(*helpManager);
    }
    // Starts the coin service with this balance; by default both directions are allowed.
    void StartCoins(int amount, CurrencyAdjustableType flags = static_cast<CurrencyAdjustableType>(6)) {
        using namespace Pennfold::ModuleCurrency;
        coinManager = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
        coinManager->SetConfigDatabase(std::make_shared<CurrencyConfigDatabase>(
            std::vector<CurrencyConfig>{CurrencyConfig(CurrencyType::coin, flags, amount)}));
        coinManager->SetRuntimeData(coins);
        Start(*coinManager);
    }
    static void Start(Tovrik::GameInitializer::GameServicesBase& service) {
        auto load = service.DoLoadService({}, {}, CancellationToken::None());
        // Loading may take several frames, so the loop runs until the service reports itself
        // initialized. The limit of 30 turns a load that never ends into a failure here instead of
        // a hanging test.
        for (int frame = 0; frame < 30 && !service.isInitialized(); ++frame) {
            FrameLoop::Step(Frame);
        }
        ASSERT_TRUE(service.isInitialized());
    }
    // The game object owns the component; the returned pointer is only for scripting outcomes and
    // reading placements.
    ScriptedAds* InstallAds() { return GameObject::Create("AdsManager")->AddComponent<ScriptedAds>(); }

    // Valid only after StartCoins; likewise, HelpCount needs StartHelps with that type among its
    // counts, as a type left out has no model to read.
    int Coins() { return coinManager->GetCurrencyModel(CurrencyType::coin)->amount(); }
    int HelpCount(HelpType type) { return helpManager->GetHelpModel(type)->helpCount(); }

    std::unique_ptr<Pennfold::UserData> userData;
    std::shared_ptr<Pennfold::ModuleHelp::HelpModelRuntimeData> helps;
    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> coins;
    Pennfold::ModuleHelp::HelpManager* helpManager = nullptr;
    Pennfold::ModuleCurrency::CurrencyManager* coinManager = nullptr;

private:
    std::filesystem::path _dataFolder;
};

} // namespace ShellTest
