/*
 * Tests the coin service from its configuration to the label on screen. Starting the manager pairs
 * each configuration with a saved row, adding a row with the default amount where none exists, and
 * publishes the models through the runtime data. Changes then take one of two ways: a model's own
 * methods check the value and the flags, while the manager's methods skip these checks, and both
 * clamp the result, save and raise OnRefresh. Payments and the label find their model through the
 * same runtime data, so they depend on a manager having been published first.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyPayment.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/currency/UI_CurrencyValue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "tests/modules/ModulesTestSupport.h"

namespace {

using namespace Pennfold::ModuleCurrency;
using Platform::LogCapture;

// Allows both directions of change, so a test that is not about the flags is never refused because
// of them.
constexpr auto Both = CurrencyAdjustableType::add | CurrencyAdjustableType::substract;

class CurrencyTest : public ModulesTesting::ModulesFixture {
protected:
    // A started coin service over the given configuration.
    CurrencyManager* StartService(std::vector<CurrencyConfig> configs) {
        // Each call makes a new object and manager but keeps the saved rows and the runtime data,
        // which is how a second start of the game is played out.
        auto* object = Platform::GameObject::Create("CurrencyManager");
        auto* manager = object->AddComponent<CurrencyManager>();
        manager->SetConfigDatabase(std::make_shared<CurrencyConfigDatabase>(std::move(configs)));
        manager->SetRuntimeData(runtimeData);
        Start(*manager);
        return manager;
    }
    CurrencyManager* StartCoin(std::int32_t amount, CurrencyAdjustableType flags = Both) {
        // The saved row is put in place before the start, so the amount given here is used and the
        // default of 100 in the configuration is not.
        userData->currencyUserData().currencyDatas() = {CurrencyData(CurrencyType::coin, amount)};
        return StartService({CurrencyConfig(CurrencyType::coin, flags, 100)});
    }
    // Refers to the live saved rows, so a test can both set them up and see what the service did
    // to them.
    std::vector<CurrencyData>& Rows() { return userData->currencyUserData().currencyDatas(); }

    std::shared_ptr<CurrencyRuntimeData> runtimeData = std::make_shared<CurrencyRuntimeData>();
};

// The first start saves because it has to add a row; the second finds that row and has nothing to
// write.
TEST_F(CurrencyTest, FirstStartAddsTheDefaultRowSavesOncePublishesAndTheNextStartDoesNotSave) {
    int managerEvents = 0;
    int listEvents = 0;
    // Both handlers are added before the start, since the manager and the models are published
    // while it runs.
    runtimeData->OnCurrencyManagerChanged.Add([&](CurrencyManager*) { ++managerEvents; });
    runtimeData->OnAllModelsChanged.Add([&](const CurrencyRuntimeData::ModelList& models) {
        ++listEvents;
        EXPECT_EQ(models.size(), 1u);
    });

    CurrencyManager* manager = StartService({CurrencyConfig(CurrencyType::coin, Both, 100)});

    EXPECT_EQ(userData->saves, 1);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0], CurrencyData(CurrencyType::coin, 100));
    EXPECT_NE(
        SavedText().find(R"("_currencyUserData":{"_currencyDatas":[{"_currencyType":0,"_amount":100}]})"),
        std::string::npos);
    EXPECT_EQ(runtimeData->currencyManager(), manager);
    ASSERT_EQ(runtimeData->allModels().size(), 1u);
    EXPECT_EQ(runtimeData->allModels()[0], manager->GetCurrencyModel(CurrencyType::coin));
    EXPECT_EQ(runtimeData->allModels()[0]->amount(), 100);
    EXPECT_FLOAT_EQ(manager->GetProgress(), 1.0f);
    EXPECT_EQ(managerEvents, 1);
    EXPECT_EQ(listEvents, 1);

    // Reset so that the next check covers the second start alone.
    userData->saves = 0;
    CurrencyManager* second = StartService({CurrencyConfig(CurrencyType::coin, Both, 100)});
    EXPECT_EQ(userData->saves, 0);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(second->GetCurrencyModel(CurrencyType::coin)->amount(), 100);
}

TEST_F(CurrencyTest, ASavedRowWinsOverTheDefaultAndRowsOfUnknownTypesStayUntouched) {
    // A number outside the known types, standing for a saved row that no configuration claims.
    const auto unknown = static_cast<CurrencyType>(5);
    Rows() = {CurrencyData(unknown, 9), CurrencyData(CurrencyType::coin, 7)};
    CurrencyManager* manager = StartService({CurrencyConfig(CurrencyType::coin, Both, 100)});

    EXPECT_EQ(userData->saves, 0);
    std::shared_ptr<CurrencyModel> coin = manager->GetCurrencyModel(CurrencyType::coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->amount(), 7);

    manager->CurrencyAdd(CurrencyType::coin, 3);
    // The unknown row keeps its place and its amount while coin goes from 7 to 10. The rows are
    // checked in order, so an unclaimed row may be neither dropped nor moved.
    EXPECT_EQ(Rows(),
              (std::vector<CurrencyData>{CurrencyData(unknown, 9), CurrencyData(CurrencyType::coin, 10)}));
    EXPECT_NE(SavedText().find(
                  R"("_currencyDatas":[{"_currencyType":5,"_amount":9},{"_currencyType":0,"_amount":10}])"),
              std::string::npos);
}

TEST_F(CurrencyTest, TwoConfigurationsOfOneTypeShareTheFirstRowAndTheFirstModelOwnsTheType) {
    CurrencyManager* manager =
        StartService({CurrencyConfig(CurrencyType::coin, Both, 100),
                      CurrencyConfig(CurrencyType::coin, CurrencyAdjustableType::none, 5)});

    ASSERT_EQ(Rows().size(), 1u);
    ASSERT_EQ(runtimeData->allModels().size(), 2u);
    const auto& first = runtimeData->allModels()[0];
    const auto& second = runtimeData->allModels()[1];
    EXPECT_EQ(manager->GetCurrencyModel(CurrencyType::coin), first);
    // Both models lead to the same row, though each keeps the flags of its own configuration.
    // Adding 10 through the first therefore shows as 110 on the second, whose own flags allow no
    // change.
    EXPECT_EQ(manager->GetCurrencyData(first.get()), manager->GetCurrencyData(second.get()));
    EXPECT_EQ(second->adjustableType(), CurrencyAdjustableType::none);
    first->Add(10);
    EXPECT_EQ(second->amount(), 110);
}

// One change on a started coin model: its result, the events and the saves it causes.
struct ChangeCase {
    std::string name;
    std::int32_t start;
    CurrencyAdjustableType flags;
    // Gets the manager and the model, so that a case can take either the checked or the unchecked
    // way.
    std::function<void(CurrencyManager&, CurrencyModel&)> change;
    std::int32_t expected;
    std::string errorLine; // empty: no error expected
};

TEST_F(CurrencyTest, ChangesClampAtZeroAndTheMaximumAndRefusalsChangeNothing) {
    // Results stay between 0 and the largest 32-bit number: 30 minus 50 gives 0, and the maximum
    // less 5 plus 10 gives the maximum. Subtracting the lowest value needs special care, because
    // INT32_MIN has no positive counterpart in 32 bits; the result must be the maximum and not a
    // wrapped number. The refused cases list the exact error text, which differs slightly between
    // adding and subtracting.
    const std::vector<ChangeCase> cases = {
        {"substract above the balance", 30, Both, [](CurrencyManager&, CurrencyModel& m) { m.Substract(50); },
         0, ""},
        {"unchecked add below zero", 30, Both,
         [](CurrencyManager& c, CurrencyModel&) { c.CurrencyAdd(CurrencyType::coin, -500); }, 0, ""},
        {"add", 30, Both, [](CurrencyManager&, CurrencyModel& m) { m.Add(20); }, 50, ""},
        {"add zero", 30, Both, [](CurrencyManager&, CurrencyModel& m) { m.Add(0); }, 30,
         "[CurrencyModel] coin|Add|value <= 0: 0"},
        {"add negative", 30, Both, [](CurrencyManager&, CurrencyModel& m) { m.Add(-5); }, 30,
         "[CurrencyModel] coin|Add|value <= 0: -5"},
        {"substract zero", 30, Both, [](CurrencyManager&, CurrencyModel& m) { m.Substract(0); }, 30,
         "[CurrencyModel]|coin|Substract|value <= 0: 0"},
        {"substract without its flag", 30, CurrencyAdjustableType::add,
         [](CurrencyManager&, CurrencyModel& m) { m.Substract(10); }, 30,
         "[CurrencyModel]|coin|!adjustableType.HasFlag(CurrencyAdjustableType.substract)"},
        {"add without its flag", 30, CurrencyAdjustableType::substract,
         [](CurrencyManager&, CurrencyModel& m) { m.Add(10); }, 30,
         "[CurrencyModel] coin|!adjustableType.HasFlag(CurrencyAdjustableType.add)"},
        {"unchecked change ignores the flags", 30, CurrencyAdjustableType::add,
         [](CurrencyManager& c, CurrencyModel&) { c.CurrencyAdd(CurrencyType::coin, -10); }, 20, ""},
        {"add saturates", INT32_MAX - 5, Both, [](CurrencyManager&, CurrencyModel& m) { m.Add(10); },
         INT32_MAX, ""},
        {"unchecked add saturates", INT32_MAX, Both,
         [](CurrencyManager& c, CurrencyModel&) { c.CurrencyAdd(CurrencyType::coin, INT32_MAX); }, INT32_MAX,
         ""},
        {"substract of the lowest value", 30, Both,
         [](CurrencyManager& c, CurrencyModel& m) { c.CurrencySubstract(&m, INT32_MIN); }, INT32_MAX, ""},
    };
    for (const ChangeCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Removes the manager of the previous case, so that every case starts with a single
        // service and its own row.
        Platform::World::Instance().Reset();
        CurrencyManager* manager = StartCoin(testCase.start, testCase.flags);
        std::shared_ptr<CurrencyModel> coin = manager->GetCurrencyModel(CurrencyType::coin);
        ASSERT_NE(coin, nullptr);
        int refreshes = 0;
        coin->OnRefresh.Add([&](CurrencyModel* model) {
            EXPECT_EQ(model, coin.get());
            EXPECT_EQ(model->amount(), testCase.expected); // the row is changed before listeners run
            ++refreshes;
        });
        // Start-up may save as well, so the counter is cleared just before the change under test.
        userData->saves = 0;

        LogCapture log;
        testCase.change(*manager, *coin);

        EXPECT_EQ(coin->amount(), testCase.expected);
        const bool refused = !testCase.errorLine.empty();
        // An accepted change counts as one refresh and one save even when clamping leaves the
        // amount as it was, as in adding to a balance already at the maximum. A refused one causes
        // neither.
        EXPECT_EQ(refreshes, refused ? 0 : 1);
        EXPECT_EQ(userData->saves, refused ? 0 : 1);
        if (refused) {
            EXPECT_EQ(log.Count(testCase.errorLine), 1) << testCase.errorLine;
        } else {
            EXPECT_NE(SavedText().find(
                          "{\"_currencyType\":0,\"_amount\":" + std::to_string(testCase.expected) + "}"),
                      std::string::npos);
        }
    }
}

// With no configuration there is neither a row nor a model, and a change must not create one.
TEST_F(CurrencyTest, ChangesForATypeOrModelWithoutARowDoNothing) {
    CurrencyManager* manager = StartService({});
    EXPECT_EQ(manager->GetCurrencyModel(CurrencyType::coin), nullptr);
    manager->CurrencyAdd(CurrencyType::coin, 5);

    // This model names the manager as its owner but is not one of the models it made, so it has no
    // configuration and no row. Its amount reads as 0, and a change raises no refresh.
    CurrencyModel stranger(manager);
    int refreshes = 0;
    stranger.OnRefresh.Add([&](CurrencyModel*) { ++refreshes; });
    manager->CurrencyAdd(&stranger, 5);
    // A null pointer selects the overload that takes a model, which has to accept it quietly.
    manager->CurrencyAdd(nullptr, 5);
    EXPECT_EQ(manager->GetCurrencyConfig(&stranger), nullptr);
    EXPECT_EQ(stranger.amount(), 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(userData->saves, 0);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(CurrencyTest, PaymentsCountOnlyWhenTheBalanceFellByThePrice) {
    // No published manager: nothing to pay with.
    EXPECT_FALSE(CurrencyPayment::Pay(runtimeData.get(), CurrencyType::coin, 50));
    // Null runtime data is an accepted input and means unpaid, the same as having no manager.
    EXPECT_FALSE(CurrencyPayment::Pay(nullptr, CurrencyType::coin, 50));

    struct PayCase {
        std::string name;
        std::int32_t start;
        CurrencyAdjustableType flags;
        bool paid;
        std::int32_t after;
    };
    // The price is 50 in every case. A balance of 120 falls to 70 and counts as paid, while 49 is
    // left whole and not emptied to 0, even though the service itself would clamp. In the last
    // case the balance is enough but the flags refuse the change, so the payment must report false
    // and not rely on the balance check alone.
    const std::vector<PayCase> cases = {
        {"balance covers the price", 120, Both, true, 70},
        {"exactly the price", 50, Both, true, 0},
        {"one short", 49, Both, false, 49},
        {"substract refused by the flags", 100, CurrencyAdjustableType::add, false, 100},
    };
    for (const PayCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The runtime data is shared by all cases, so each case starts a new service before it
        // pays.
        Platform::World::Instance().Reset();
        StartCoin(testCase.start, testCase.flags);
        LogCapture log;
        EXPECT_EQ(CurrencyPayment::Pay(runtimeData.get(), CurrencyType::coin, 50), testCase.paid);
        EXPECT_EQ(CurrencyPayment::FindModel(runtimeData.get(), CurrencyType::coin)->amount(),
                  testCase.after);
    }
}

TEST_F(CurrencyTest, TheLabelBindsWhenAManagerIsPublishedAndFollowsTheAmountWhileEnabled) {
    auto* object = Platform::GameObject::Create("Coins");
    auto* text = object->AddComponent<Platform::Text>();
    text->SetText("-");
    auto* label = object->AddComponent<UI_CurrencyValue>();
    label->SetRuntimeData(runtimeData);
    label->SetTmpCurValue(text);
    // Runs a frame with no manager published: the label finds no model and leaves the text it was
    // given.
    Platform::FrameLoop::Step(1.0 / 60.0);
    EXPECT_EQ(label->curModel(), nullptr);
    EXPECT_EQ(text->GetText(), "-");

    CurrencyManager* manager = StartCoin(30);
    EXPECT_EQ(text->GetText(), "-"); // looked up again only when next enabled
    // Switching the object off and on enables the label again, which makes it look up the model
    // published since.
    object->SetActive(false);
    object->SetActive(true);
    ASSERT_EQ(label->curModel(), manager->GetCurrencyModel(CurrencyType::coin));
    EXPECT_EQ(text->GetText(), "30");

    manager->CurrencyAdd(CurrencyType::coin, 1234567);
    // The label follows the event at once, with 30 plus 1234567 shown as plain digits without
    // separators.
    EXPECT_EQ(text->GetText(), "1234597");
    EXPECT_EQ(label->curModel()->OnRefresh.Count(), 1); // never registered twice

    object->SetActive(false);
    manager->CurrencyAdd(CurrencyType::coin, 3);
    EXPECT_EQ(text->GetText(), "1234597");
    object->SetActive(true);
    // The 3 coins added while the label was off appear now, because enabling reads the current
    // amount again.
    EXPECT_EQ(text->GetText(), "1234600");
}

TEST_F(CurrencyTest, TheShippedConfigurationLoadsAndBadOnesNameTheirFault) {
    auto shipped = CurrencyConfigDatabase::Load();
    // Stops the test if loading failed, since the value is used right after.
    ASSERT_TRUE(shipped.ok) << shipped.message;
    ASSERT_FALSE(shipped.value->defaultConfigs().empty());
    const CurrencyConfig& coin = shipped.value->defaultConfigs()[0];
    EXPECT_EQ(coin.currencyType(), CurrencyType::coin);
    // Chests rely on the add flag, the popups on the substract flag.
    EXPECT_TRUE(HasFlag(coin.adjustableType(), CurrencyAdjustableType::add));
    EXPECT_TRUE(HasFlag(coin.adjustableType(), CurrencyAdjustableType::substract));
    EXPECT_GE(coin.defaultAmount(), 0);

    // Each text is paired with a part of the message it must cause. Entries are counted from 1, so
    // the bad type in the second entry is reported as entry #2. The first entry of that text
    // leaves out its other fields and is not the one reported.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"[1, 2]", "not a JSON object"},
        {R"({"_defaultConfigs":[{"_currencyType":0,"_adjustableType":6,"_defaultAmount":"many"}]})",
         "_defaultAmount"},
        {R"({"_defaultConfigs":[{"_currencyType":0},{"_currencyType":3}]})",
         "entry #2: _currencyType 3 is not a CurrencyType"},
        {R"({"_defaultConfigs":[{"_currencyType":0,"_adjustableType":1}]})", "entry #1: _adjustableType 1"},
    };
    for (const auto& [text, fault] : bad) {
        SCOPED_TRACE(text);
        LogCapture log;
        auto loaded = CurrencyConfigDatabase::FromText(text, "test");
        EXPECT_FALSE(loaded.ok);
        EXPECT_NE(loaded.message.find(fault), std::string::npos) << loaded.message;
        // The message must also carry the source name passed to FromText, so that a fault can be
        // traced to its file.
        EXPECT_NE(loaded.message.find("\"test\""), std::string::npos);
    }
    LogCapture log;
    // A file that does not exist is reported through the result, like bad content, and not by an
    // exception.
    EXPECT_FALSE(CurrencyConfigDatabase::Load("configs/no-such-file").ok);
}

} // namespace
