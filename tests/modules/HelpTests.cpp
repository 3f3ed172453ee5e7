/*
 * Tests the help service from its saved rows to the button a player taps, with the far ends
 * replaced by recorders for gameplay, the get-help screen, ads and analytics. A use with help left
 * goes out through OnHelpUse and costs one only after gameplay reports success; with none left,
 * the service opens the get-help screen, whose callback grants one. Service, button and test meet
 * in shared runtime data, while the counts live in rows of the user data. Order matters: rows have
 * to be in the user data before the service starts, and a button finds its model only if the
 * service is running when the button is enabled.
 */
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/help/HelpConfigDatabase.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/help/HelpPurchase.h"
#include "modules/help/UI_HelpButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/JsonRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "tests/modules/ModulesTestSupport.h"

namespace {

using namespace Pennfold::ModuleHelp;
using Pennfold::ModuleCurrency::CurrencyAdjustableType;
using Pennfold::ModuleCurrency::CurrencyConfig;
using Pennfold::ModuleCurrency::CurrencyConfigDatabase;
using Pennfold::ModuleCurrency::CurrencyData;
using Pennfold::ModuleCurrency::CurrencyManager;
using Pennfold::ModuleCurrency::CurrencyRuntimeData;
using Pennfold::ModuleCurrency::CurrencyType;
using Platform::LogCapture;

// The analytics catalogue, writing down which get-help reports it received.
class RecordingAnalytics : public Pennfold::ModuleAnalytic::AnalyticHelper {
public:
    // One entry per report in the form "name level.sub", for example "undo_ads 0.0". Tests compare
    // the whole list, so an extra or missing report fails them as well.
    std::vector<std::string> lines;
    void Log_use_undo_ads(std::int32_t level, std::int32_t sub) override { Write("undo_ads", level, sub); }
    void Log_use_freeze_ads(std::int32_t level, std::int32_t sub) override {
        Write("freeze_ads", level, sub);
    }
    void Log_use_ufo_ads(std::int32_t level, std::int32_t sub) override { Write("ufo_ads", level, sub); }

private:
    void Write(const std::string& name, std::int32_t level, std::int32_t sub) {
        lines.push_back(name + " " + std::to_string(level) + "." + std::to_string(sub));
    }
};

// A rewarded video that always plays to the end.
class SucceedingAds : public AdsManager {
public:
    std::vector<std::string> placements;
    // Answers before returning, so a test can check the grant right after the call with no frame
    // step in between. An empty callback is skipped, since calling an empty std::function would
    // throw.
    void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                            const std::vector<std::string>&) override {
        placements.push_back(placement);
        if (onfinishCallback) {
            onfinishCallback(true, "");
        }
    }
};

// What the get-help screen was asked to show.
struct GetHelpRequest {
    std::shared_ptr<HelpModel> helpModel;
    // Kept instead of run, so the test decides when the screen succeeds. It can be called after
    // the service has been destroyed, and one test does exactly that.
    std::function<void()> onGetHelpSucceed;
};

// Name and icon are built from the numeric value of the type, so a test can tell which entry a
// model came from: undo has value 0 and gives "name of 0" and "icon/0".
HelpConfig Config(HelpType type, std::int32_t count, bool enabled = true) {
    return HelpConfig(type, "name of " + std::to_string(static_cast<int>(type)),
                      "icon/" + std::to_string(static_cast<int>(type)), count, enabled);
}

class HelpTest : public ModulesTesting::ModulesFixture {
protected:
    // The base fixture is set up first, and the recorder is registered before a test body runs, so
    // services started later already find an analytics helper.
    void SetUp() override {
        ModulesFixture::SetUp();
        auto* analyticsObject = Platform::GameObject::Create("Analytics");
        analytics = analyticsObject->AddComponent<RecordingAnalytics>();
        analyticsRuntimeData->SetAnalyticHelper(analytics);
    }

    // Hands over every dependency before Start and leaves the saved rows alone, so a test that
    // needs particular rows puts them in first. Each call makes another manager on the same user
    // data and runtime data; calling it twice therefore plays a second launch with the same save.
    HelpManager* StartService(std::vector<HelpConfig> configs) {
        auto* object = Platform::GameObject::Create("HelpManager");
        auto* manager = object->AddComponent<HelpManager>();
        manager->SetHelpConfigDatabase(std::make_shared<HelpConfigDatabase>(std::move(configs)));
        manager->SetHelpModelRuntimeData(runtimeData);
        manager->SetGameControllerRuntimeData(gameControllerRuntimeData);
        manager->SetAnalyticHelperRuntimeData(analyticsRuntimeData);
        // Stands in for the screen: it stores the model and the success callback and grants
        // nothing by itself. A count rises only when the test calls the stored callback.
        manager->SetGetHelpScreenOpener(
            [this](const std::shared_ptr<HelpModel>& model, std::function<void()> onSucceed) {
                getHelpRequests.push_back({model, std::move(onSucceed)});
            });
        Start(*manager);
        return manager;
    }
    // A started service whose rows are exactly the given counts.
    HelpManager* StartWithCounts(std::vector<std::pair<HelpType, std::int32_t>> counts) {
        std::vector<HelpConfig> configs;
        std::vector<HelpData> rows;
        for (auto [type, count] : counts) {
            // The configured 9 differs from the counts the tests pass. A start that wrongly took
            // the configured amount over the saved row would show up at once.
            configs.push_back(Config(type, 9));
            rows.emplace_back(type, count);
        }
        // Has to come before the start: with a row already there, the service keeps its count
        // instead of appending one with the configured amount.
        Rows() = rows;
        HelpManager* manager = StartService(std::move(configs));
        // Set back to zero after the start, so the save counts in the tests cover only what the
        // test itself does.
        userData->saves = 0;
        return manager;
    }
    // The gameplay's side of a use: records each request and answers as told.
    void AnswerUses(bool applied) {
        // Drops the handler of an earlier call. Without this, a second AnswerUses would leave both
        // handlers bound, and each use would be recorded twice.
        runtimeData->OnHelpUse.Clear();
        runtimeData->OnHelpUse.Add([this, applied](const std::shared_ptr<HelpModel>& model) {
            useRequests.push_back(model);
            if (applied) {
                // Success is reported from inside the request, so the count has already dropped
                // when UseHelp returns. With applied false nothing is reported back, which is how
                // gameplay refuses a use.
                model->OnUseHelpSuccess();
            }
        });
    }
    // Replaces all currency rows with a single coin row. The flags decide whether the coin may be
    // added to or substracted from, which lets a test have enough coins that still cannot be
    // spent.
    CurrencyManager* StartCoins(std::int32_t amount, CurrencyAdjustableType flags) {
        userData->currencyUserData().currencyDatas() = {CurrencyData(CurrencyType::coin, amount)};
        auto* object = Platform::GameObject::Create("CurrencyManager");
        auto* manager = object->AddComponent<CurrencyManager>();
        manager->SetConfigDatabase(std::make_shared<CurrencyConfigDatabase>(
            std::vector<CurrencyConfig>{CurrencyConfig(CurrencyType::coin, flags, 0)}));
        manager->SetRuntimeData(currencyRuntimeData);
        Start(*manager);
        return manager;
    }
    // A reference to the live rows, not a copy: assigning through it changes the user data the
    // service works on, and reading it shows the service's latest counts.
    std::vector<HelpData>& Rows() { return userData->curHelpUserData().helpDatas(); }

    // Created anew for each test, because the test framework builds a fresh fixture every time.
    // Within one test it is shared by each service and button, so a button can be made before or
    // after the service.
    std::shared_ptr<HelpModelRuntimeData> runtimeData = std::make_shared<HelpModelRuntimeData>();
    std::shared_ptr<Pennfold::Gameplay::GameControllerRuntimeData> gameControllerRuntimeData =
        std::make_shared<Pennfold::Gameplay::GameControllerRuntimeData>();
    std::shared_ptr<Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData> analyticsRuntimeData =
        std::make_shared<Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData>();
    std::shared_ptr<CurrencyRuntimeData> currencyRuntimeData = std::make_shared<CurrencyRuntimeData>();
    RecordingAnalytics* analytics = nullptr;
    std::vector<GetHelpRequest> getHelpRequests;
    std::vector<std::shared_ptr<HelpModel>> useRequests;
};

TEST_F(HelpTest, FirstStartAppendsOneRowPerEnabledEntryInOrderSavesOnceAndPublishesTheModels) {
    std::vector<std::string> journal;
    // Both events write to one journal, so the order is tested too: the manager is published
    // before the list of models.
    runtimeData->OnHelpManagerChanged.Add([&](HelpManager*) { journal.push_back("manager"); });
    runtimeData->OnHelpModelsChanged.Add([&](const HelpModelRuntimeData::HelpModelList& models) {
        journal.push_back("models " + std::to_string(models.size()));
    });
    // Before a service has started, the list pointer itself is null rather than pointing to an
    // empty list, so readers have to check it.
    EXPECT_EQ(runtimeData->helpModels(), nullptr);

    // addTime is disabled and so gets neither a row nor a model, while removeItem with a count of
    // 0 is enabled and gets both. Four entries thus give three rows.
    HelpManager* manager = StartService({Config(HelpType::freezeTime, 3), Config(HelpType::addTime, 1, false),
                                         Config(HelpType::undo, 2), Config(HelpType::removeItem, 0)});

    EXPECT_EQ(userData->saves, 1);
    EXPECT_EQ(Rows(), (std::vector<HelpData>{HelpData(HelpType::freezeTime, 3), HelpData(HelpType::undo, 2),
                                             HelpData(HelpType::removeItem, 0)}));
    // The saved form stores the type by name, not by number, and keeps the rows in configuration
    // order.
    EXPECT_NE(SavedText().find(
                  R"("_curHelpUserData":{"_helpDatas":[{"_helpType":"freezeTime","_helpCount":3},)"
                  R"({"_helpType":"undo","_helpCount":2},{"_helpType":"removeItem","_helpCount":0}]})"),
              std::string::npos);
    EXPECT_EQ(journal, (std::vector<std::string>{"manager", "models 3"}));
    EXPECT_EQ(runtimeData->helpManager(), manager);
    ASSERT_NE(runtimeData->helpModels(), nullptr);
    const auto& models = *runtimeData->helpModels();
    ASSERT_EQ(models.size(), 3u);
    EXPECT_EQ(models[0]->helpType(), HelpType::freezeTime);
    EXPECT_EQ(models[1]->helpType(), HelpType::undo);
    EXPECT_EQ(models[2]->helpType(), HelpType::removeItem);
    EXPECT_EQ(models[1]->helpCount(), 2);
    EXPECT_EQ(models[1]->helpName(), "name of 0");
    EXPECT_EQ(models[1]->icon(), "icon/0");
    EXPECT_EQ(manager->GetHelpModel(HelpType::addTime), nullptr);
    EXPECT_EQ(runtimeData->GetHelpModel(HelpType::undo), models[1]);
    EXPECT_FLOAT_EQ(manager->GetProgress(), 1.0f);

    userData->saves = 0;
    // A second start over the rows written by the first: each type already has its row, so nothing
    // is appended and nothing is saved.
    StartService(
        {Config(HelpType::freezeTime, 3), Config(HelpType::undo, 2), Config(HelpType::removeItem, 0)});
    EXPECT_EQ(userData->saves, 0);
    EXPECT_EQ(Rows().size(), 3u);
}

TEST_F(HelpTest, RowsMatchTheirTypeWhateverTheLetterCaseAndUnknownRowsStayInTheFile) {
    // Two rows the configuration does not spell this way: one of an unknown type, and one for undo
    // in capitals whose count of 5 differs from the configured 2.
    ASSERT_TRUE(Platform::JsonRecord::Read(
        R"({"_helpDatas":[{"_helpType":"bogus","_helpCount":1},{"_helpType":"UNDO","_helpCount":5}]})",
        userData->curHelpUserData()));
    // undo takes the 5 from its saved row, not the configured 2. revive has no row yet, so one is
    // appended behind the two existing ones.
    HelpManager* manager = StartService({Config(HelpType::undo, 2), Config(HelpType::revive, 0)});

    EXPECT_EQ(manager->GetHelpModel(HelpType::undo)->helpCount(), 5);
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows()[0].helpType(), "bogus");
    EXPECT_EQ(Rows()[1].helpType(), "UNDO"); // matched, not rewritten
    EXPECT_EQ(Rows()[2], HelpData(HelpType::revive, 0));
    EXPECT_EQ(userData->saves, 1); // for the revive row only
    EXPECT_NE(SavedText().find(R"({"_helpType":"bogus","_helpCount":1},{"_helpType":"UNDO","_helpCount":5})"),
              std::string::npos);
}

TEST_F(HelpTest, TwoEntriesOfOneTypeShareTheFirstRowAndTheFirstModelOwnsTheType) {
    HelpManager* manager = StartService({Config(HelpType::undo, 2), Config(HelpType::undo, 7)});
    // Only the first entry creates a row, with its count of 2; the 7 of the second entry is not
    // used, as the type has a row by then.
    ASSERT_EQ(Rows().size(), 1u);
    const auto& models = *runtimeData->helpModels();
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(manager->GetHelpModel(HelpType::undo), models[0]);
    // Added through the second model and read through the first: 2 + 1 = 3 shows that both work on
    // the same row.
    models[1]->AddHelp(1);
    EXPECT_EQ(models[0]->helpCount(), 3);
}

// UseHelp itself takes nothing off the count. The deduction, the refresh and the save belong to
// OnUseHelpSuccess, so gameplay that stays silent costs the player nothing.
TEST_F(HelpTest, AUseRaisesTheRequestAndTheCountDropsOnlyWhenTheGameplayAppliedIt) {
    HelpManager* manager = StartWithCounts({{HelpType::undo, 1}});
    std::shared_ptr<HelpModel> undo = manager->GetHelpModel(HelpType::undo);
    int refreshes = 0;
    undo->OnRefresh.Add([&] { ++refreshes; });

    // Refused (nothing to undo, say): the count stays, nothing is saved.
    AnswerUses(false);
    undo->UseHelp();
    ASSERT_EQ(useRequests.size(), 1u);
    EXPECT_EQ(useRequests[0], undo);
    EXPECT_EQ(undo->helpCount(), 1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(userData->saves, 0);

    // Applied: one fewer, redrawn and saved.
    AnswerUses(true);
    undo->UseHelp();
    EXPECT_EQ(undo->helpCount(), 0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(userData->saves, 1);
    EXPECT_NE(SavedText().find(R"({"_helpType":"undo","_helpCount":0})"), std::string::npos);
    EXPECT_TRUE(getHelpRequests.empty());

    // A success reported at 0 stays at 0.
    undo->OnUseHelpSuccess();
    EXPECT_EQ(undo->helpCount(), 0);

    // With none left the request no longer reaches the gameplay; the get-help screen opens.
    useRequests.clear();
    undo->UseHelp();
    EXPECT_TRUE(useRequests.empty());
    ASSERT_EQ(getHelpRequests.size(), 1u);
    EXPECT_EQ(getHelpRequests[0].helpModel, undo);

    // Forced, the request goes out whatever the count.
    manager->OnUseHelp(undo.get(), true);
    EXPECT_EQ(useRequests.size(), 1u);
}

TEST_F(HelpTest, WithNoneLeftTheGetHelpScreenGrantsOneMoreWithoutApplyingIt) {
    HelpManager* manager = StartWithCounts({{HelpType::undo, 0}});
    std::shared_ptr<HelpModel> undo = manager->GetHelpModel(HelpType::undo);
    // Gameplay would accept any use here, so a grant that also applied the help would leave a
    // recorded request and bring the count back to 0.
    AnswerUses(true);
    int refreshes = 0;
    undo->OnRefresh.Add([&] { ++refreshes; });

    undo->UseHelp();
    ASSERT_EQ(getHelpRequests.size(), 1u);
    EXPECT_EQ(undo->helpCount(), 0);
    getHelpRequests[0].onGetHelpSucceed();

    EXPECT_EQ(undo->helpCount(), 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(userData->saves, 1);
    EXPECT_TRUE(useRequests.empty()); // the undo happens only on the next tap
    undo->UseHelp();
    EXPECT_EQ(useRequests.size(), 1u);
    EXPECT_EQ(undo->helpCount(), 0);

    // A screen answering after the service is gone grants nothing.
    undo->UseHelp();
    ASSERT_EQ(getHelpRequests.size(), 2u);
    // The stored callback outlives the service it came from, so it has to cope with the manager
    // being gone. The row is then read straight from the user data.
    Platform::Object::DestroyImmediate(&manager->GetGameObject());
    getHelpRequests[1].onGetHelpSucceed();
    EXPECT_EQ(Rows()[0].helpCount(), 0);
}

TEST_F(HelpTest, OpeningTheGetHelpScreenReportsTheAdsFunnelOfUndoFreezeAndUfoOnly) {
    // Pairs each type with the report it should cause; an empty text means none is expected. Level
    // and sub-level are both 0 because the fixture puts no level into the game controller data.
    const std::vector<std::pair<HelpType, std::string>> cases = {
        {HelpType::undo, "undo_ads 0.0"},
        {HelpType::freezeTime, "freeze_ads 0.0"},
        {HelpType::removeItem, "ufo_ads 0.0"},
        {HelpType::addTime, ""},
        {HelpType::revive, ""},
    };
    HelpManager* manager = StartWithCounts({{HelpType::undo, 0},
                                            {HelpType::addTime, 0},
                                            {HelpType::freezeTime, 0},
                                            {HelpType::removeItem, 0},
                                            {HelpType::revive, -1}});
    for (const auto& [type, report] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // Both recorders are emptied for each type, so the checks below concern this one tap and
        // not the taps before it.
        analytics->lines.clear();
        getHelpRequests.clear();
        manager->GetHelpModel(type)->UseHelp();
        EXPECT_EQ(getHelpRequests.size(), 1u); // also for a count below 0
        EXPECT_EQ(analytics->lines,
                  report.empty() ? std::vector<std::string>{} : std::vector<std::string>{report});
    }

    // Without an analytics catalogue the screen still opens.
    analyticsRuntimeData->SetAnalyticHelper(nullptr);
    getHelpRequests.clear();
    analytics->lines.clear();
    manager->GetHelpModel(HelpType::undo)->UseHelp();
    EXPECT_EQ(getHelpRequests.size(), 1u);
    EXPECT_TRUE(analytics->lines.empty());
}

TEST_F(HelpTest, CountSumsSaturateInsteadOfWrapping) {
    HelpManager* manager = StartWithCounts({{HelpType::undo, 0}, {HelpType::revive, 0}});
    std::shared_ptr<HelpModel> undo = manager->GetHelpModel(HelpType::undo);
    std::shared_ptr<HelpModel> revive = manager->GetHelpModel(HelpType::revive);

    manager->AddHelp(HelpType::revive, -1);
    EXPECT_EQ(revive->helpCount(), -1); // an add may go below 0

    // 0 + INT32_MAX just fits; the second add would overflow and is held at INT32_MAX.
    undo->AddHelp(INT32_MAX);
    undo->AddHelp(INT32_MAX);
    EXPECT_EQ(undo->helpCount(), INT32_MAX);
    undo->UseHelp(); // no answer from the gameplay: the count stays
    EXPECT_EQ(undo->helpCount(), INT32_MAX);

    // From -1 even the first add passes the lower limit, so both are held at INT32_MIN.
    revive->AddHelp(INT32_MIN);
    revive->AddHelp(INT32_MIN);
    EXPECT_EQ(revive->helpCount(), INT32_MIN);
    // A success takes one off but never ends below 0, so a count at INT32_MIN comes out as 0
    // instead of wrapping to a huge positive number.
    revive->OnUseHelpSuccess();
    EXPECT_EQ(revive->helpCount(), 0);

    // Both cases in one call: revive goes from 0 to exactly INT32_MAX, while undo is already there
    // and has to be held.
    manager->AddHelpToAll(INT32_MAX);
    EXPECT_EQ(undo->helpCount(), INT32_MAX);
    EXPECT_EQ(revive->helpCount(), INT32_MAX);

    // The get-help grant at the maximum stays at the maximum.
    undo->AddHelp(INT32_MIN);
    undo->AddHelp(INT32_MIN); // now at the lowest value: the use opens the get-help screen
    undo->UseHelp();
    ASSERT_EQ(getHelpRequests.size(), 1u);
    undo->AddHelp(INT32_MAX);
    undo->AddHelp(INT32_MAX);
    getHelpRequests[0].onGetHelpSucceed();
    EXPECT_EQ(undo->helpCount(), INT32_MAX);
}

TEST_F(HelpTest, AddingForATypeWithoutAModelOrAStrangeModelDoesNothing) {
    HelpManager* manager = StartWithCounts({{HelpType::undo, 1}});
    manager->AddHelp(HelpType::freezeTime, 3);
    // Built on the real manager but not one of the models it published, so the manager has no row
    // to change for it.
    HelpModel stranger(manager);
    manager->AddHelp(&stranger, 3);
    manager->OnUseHelpSuccess(&stranger);
    manager->OnUseHelp(&stranger, false);
    // Picks the overload that takes a model, as nullptr does not convert to an enum value. A null
    // model is ignored like an unknown one.
    manager->AddHelp(nullptr, 3);
    EXPECT_EQ(userData->saves, 0);
    EXPECT_TRUE(getHelpRequests.empty());
    EXPECT_EQ(Rows(), (std::vector<HelpData>{HelpData(HelpType::undo, 1)}));
}

TEST_F(HelpTest, TheGetHelpCoinPathGrantsOnlyWhenTheBalanceFellByThePrice) {
    struct CoinCase {
        std::string name;
        bool withCoinService;
        std::int32_t coins;
        CurrencyAdjustableType flags;
        bool granted;
        // Compared only when a coin service runs; without one, the coin row may be absent or left
        // over from an earlier case.
        std::int32_t coinsAfter;
    };
    const auto both = CurrencyAdjustableType::add | CurrencyAdjustableType::substract;
    // The rows imply a price of 50: 120 coins leave 70. 49 is one short, so it marks the boundary.
    // The last row has enough coins but a coin that may only be added to, so nothing is spent and
    // nothing is granted.
    const std::vector<CoinCase> cases = {
        {"enough coins", true, 120, both, true, 70},
        {"49 coins", true, 49, both, false, 49},
        {"no coin model", false, 0, both, false, 0},
        {"the coin refuses to be spent", true, 100, CurrencyAdjustableType::add, false, 100},
    };
    for (const CoinCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clears the objects of the previous case. The currency runtime data is shared by the
        // whole loop, and the case without a coin model follows two that did start a coin service.
        Platform::World::Instance().Reset();
        getHelpRequests.clear();
        if (testCase.withCoinService) {
            StartCoins(testCase.coins, testCase.flags);
        }
        HelpManager* manager = StartWithCounts({{HelpType::freezeTime, 0}});
        std::shared_ptr<HelpModel> freeze = manager->GetHelpModel(HelpType::freezeTime);
        freeze->UseHelp();
        // The count starts at 0, so the tap opens the screen, and its stored callback is what the
        // purchase has to call.
        ASSERT_EQ(getHelpRequests.size(), 1u);

        // The coin button is offered whenever the balance covers the price, as the screen shows it.
        EXPECT_EQ(HelpPurchase::CanBuyWithCoin(currencyRuntimeData.get()),
                  testCase.withCoinService && testCase.coins >= HelpPurchase::CoinPrice);
        LogCapture log;
        // The grant runs within the call, so the count can be checked right away. In the last case
        // the button is offered, as 100 covers 50, yet this returns false and calls no grant.
        EXPECT_EQ(HelpPurchase::BuyWithCoin(currencyRuntimeData.get(), getHelpRequests[0].onGetHelpSucceed),
                  testCase.granted);
        EXPECT_EQ(freeze->helpCount(), testCase.granted ? 1 : 0);
        if (testCase.withCoinService) {
            EXPECT_EQ(userData->currencyUserData().currencyDatas()[0].amount(), testCase.coinsAfter);
        }
    }
}

TEST_F(HelpTest, TheGetHelpVideoGrantsOnlyWhenItPlayedToTheEnd) {
    HelpManager* manager = StartWithCounts({{HelpType::removeItem, 0}});
    std::shared_ptr<HelpModel> ufo = manager->GetHelpModel(HelpType::removeItem);
    ufo->UseHelp();
    ASSERT_EQ(getHelpRequests.size(), 1u);
    // Copied out once and tried with three advertising setups in turn, so the count shows which of
    // them called it.
    const std::function<void()> grant = getHelpRequests[0].onGetHelpSucceed;
    std::vector<bool> outcomes;
    // Told the outcome of each attempt, failed ones included, so the caller hears back even when
    // there is no advertising object.
    auto record = [&](bool isSuccess) { outcomes.push_back(isSuccess); };

    LogCapture log;
    HelpPurchase::ClaimWithAds(grant, record); // no advertising object at all
    auto* adsObject = Platform::GameObject::Create("Ads");
    adsObject->AddComponent<AdsManager>(); // the build without an advertising kit
    HelpPurchase::ClaimWithAds(grant, record);
    EXPECT_EQ(ufo->helpCount(), 0);
    EXPECT_EQ(userData->saves, 0);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));

    // Removed immediately, so the succeeding manager created next is the only one left to be
    // found.
    Platform::Object::DestroyImmediate(adsObject);
    auto* playing = Platform::GameObject::Create("Ads")->AddComponent<SucceedingAds>();
    HelpPurchase::ClaimWithAds(grant, record);
    EXPECT_EQ(ufo->helpCount(), 1);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(playing->placements, (std::vector<std::string>{"Booster_Gameplay"}));
}

// An in-level help button with its badge, marker and one tinted image.
struct ButtonRig {
    Platform::GameObject* root = nullptr;
    Platform::Button* button = nullptr;
    Platform::Image* icon = nullptr;
    Platform::GameObject* badge = nullptr;
    Platform::Text* badgeText = nullptr;
    Platform::GameObject* marker = nullptr;
    Platform::Image* related = nullptr;
    UI_HelpButton* helpButton = nullptr;

    ButtonRig(HelpType type, const std::shared_ptr<HelpModelRuntimeData>& runtimeData) {
        root = Platform::GameObject::Create("HelpButton");
        // Kept inactive until everything is wired, because the button looks up its model when it
        // is enabled and would otherwise do so without runtime data or a type.
        root->SetActive(false);
        button = root->AddComponent<Platform::Button>();
        Platform::ColorBlock colors;
        // The two colours differ, so the tint of the related image shows whether the button counts
        // as usable.
        colors.normalColor = Platform::Color{1, 1, 1, 1};
        colors.disabledColor = Platform::Color{0.5f, 0.5f, 0.5f, 1};
        button->SetColors(colors);
        icon = Platform::GameObject::Create("Icon", root)->AddComponent<Platform::Image>();
        badge = Platform::GameObject::Create("Count", root);
        badgeText = badge->AddComponent<Platform::Text>();
        marker = Platform::GameObject::Create("Ads", root);
        related = Platform::GameObject::Create("Frame", root)->AddComponent<Platform::Image>();
        helpButton = root->AddComponent<UI_HelpButton>();
        helpButton->SetHelpModelRuntimeData(runtimeData);
        helpButton->SetHelpType(type);
        helpButton->SetButton(button);
        helpButton->SetIcon(icon);
        helpButton->SetHelpCount(badge, badgeText);
        helpButton->SetAdsMarker(marker);
        helpButton->SetRelated({Platform::Ref<Platform::Image>(related)}, {});
    }
};

TEST_F(HelpTest, TheButtonShowsTheCountOrTheMarkerFollowsItsModelAndUsesTheHelpOnATap) {
    ButtonRig rig(HelpType::undo, runtimeData);
    rig.root->SetActive(true); // before the service: nothing resolved
    Platform::FrameLoop::Step(1.0 / 60.0);
    EXPECT_EQ(rig.helpButton->helpModel(), nullptr);

    HelpManager* manager = StartWithCounts({{HelpType::undo, 1}});
    // The model exists only now, so the button is switched off and on to make it look the model up
    // again.
    rig.root->SetActive(false);
    rig.root->SetActive(true);
    std::shared_ptr<HelpModel> undo = manager->GetHelpModel(HelpType::undo);
    ASSERT_EQ(rig.helpButton->helpModel(), undo);
    EXPECT_TRUE(rig.badge->ActiveSelf());
    EXPECT_FALSE(rig.marker->ActiveSelf());
    EXPECT_EQ(rig.badgeText->GetText(), "1");
    EXPECT_EQ(rig.icon->Sprite(), "icon/0");
    // No availability test bound yet: greyed out.
    EXPECT_FALSE(rig.button->Interactable());
    EXPECT_EQ(rig.related->GetColor(), rig.button->Colors().disabledColor);

    // Binding the availability test is enough to update the button; the test neither refreshes it
    // nor steps a frame.
    undo->SetGetHelpable([] { return true; });
    EXPECT_TRUE(rig.button->Interactable());
    EXPECT_EQ(rig.related->GetColor(), rig.button->Colors().normalColor);

    AnswerUses(true);
    // The tap runs the whole path at once: the request goes out, gameplay reports success, the
    // count falls from 1 to 0, and the badge gives way to the marker.
    rig.button->Click();
    EXPECT_EQ(useRequests.size(), 1u);
    EXPECT_EQ(undo->helpCount(), 0);
    EXPECT_FALSE(rig.badge->ActiveSelf());
    EXPECT_TRUE(rig.marker->ActiveSelf());
    EXPECT_EQ(undo->OnRefresh.Count(), 1); // bound once

    // Disabled, it no longer follows.
    rig.root->SetActive(false);
    EXPECT_EQ(undo->OnRefresh.Count(), 0);
    undo->AddHelp(4);
    // Still the "1" drawn before the tap: at 0 the badge was hidden without changing its text, and
    // the 4 arrived while the button was off. Enabling it again reads the current count, 0 + 4.
    EXPECT_EQ(rig.badgeText->GetText(), "1");
    rig.root->SetActive(true);
    EXPECT_EQ(rig.badgeText->GetText(), "4");
}

TEST_F(HelpTest, AButtonOfATypeWithoutAModelShowsOnlyItsLayoutAndATapUsesNothing) {
    StartWithCounts({{HelpType::undo, 1}});
    AnswerUses(true);
    ButtonRig rig(HelpType::freezeTime, runtimeData);
    // Switched on explicitly, so the check below can tell that a button without a model does not
    // hide it.
    rig.badge->SetActive(true);
    rig.root->SetActive(true);
    Platform::FrameLoop::Step(1.0 / 60.0);
    EXPECT_EQ(rig.helpButton->helpModel(), nullptr);
    EXPECT_TRUE(rig.badge->ActiveSelf()); // untouched layout
    rig.button->Click();
    EXPECT_TRUE(useRequests.empty());
    EXPECT_TRUE(getHelpRequests.empty());
}

TEST_F(HelpTest, TheShippedConfigurationLoadsAndBadOnesNameTheirFault) {
    auto shipped = HelpConfigDatabase::Load();
    ASSERT_TRUE(shipped.ok) << shipped.message;
    std::vector<HelpType> types;
    for (const HelpConfig& config : shipped.value->helpConfigs()) {
        types.push_back(config.helpType());
        EXPECT_FALSE(config.helpName().empty());
    }
    // The comparison covers order as well as content, so rearranging the shipped entries fails
    // here too.
    EXPECT_EQ(types, (std::vector<HelpType>{HelpType::undo, HelpType::addTime, HelpType::freezeTime,
                                            HelpType::removeItem, HelpType::revive}));

    // Each broken text goes with a fragment its message has to contain. Entries are counted from 1
    // in messages, so the second one, at index 1, is reported as "entry #2".
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"not json", "not a JSON object"},
        {R"({"_helpConfigs":[{"_helpType":0},{"_helpType":9}]})", "entry #2: _helpType 9 is not a HelpType"},
        {R"({"_helpConfigs":[{"_helpType":0,"_isEnable":"yes"}]})", "_isEnable"},
    };
    for (const auto& [text, fault] : bad) {
        SCOPED_TRACE(text);
        LogCapture log;
        auto loaded = HelpConfigDatabase::FromText(text, "test");
        EXPECT_FALSE(loaded.ok);
        EXPECT_NE(loaded.message.find(fault), std::string::npos) << loaded.message;
    }
}

} // namespace
