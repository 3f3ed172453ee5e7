/*
 * Follows chest rewards from text to balance: reward lists are parsed, tables of level ranges are
 * read, states are saved, and the chest manager joins these into models and grants what they hold.
 * The plain tests cover the parts that need no services. The fixture starts the coin and help
 * services first and the chest manager after them, so a grant can be measured by the coins and
 * helps it adds. Chest models keep the order of the table rows, and a chest's index in that order
 * is also its place in the list of saved states.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/services/RemoteConfigSwitch.h"
#include "modules/chest/ChestConfigDatabase.h"
#include "modules/chest/ChestManager.h"
#include "modules/chest/ChestModelRuntimeData.h"
#include "modules/chest/ChestRewards.h"
#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyModel.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpConfigDatabase.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/JsonRecord.h"
#include "tests/modules/ModulesTestSupport.h"

namespace {

using namespace Pennfold::ModuleChest;
using Item = ChestRewards::Item;
using Pennfold::ModuleHelp::HelpType;
using Tovrik::GameInitializer::GameServicesCloudConfigBase;

// Items are separated by a bar and the parts of an item by a dash. The first part must be a type,
// by exact name or by number, and the second is kept as text; an item with no second part is
// dropped.
TEST(ChestRewardList, ItemsReadByTypeNameOrNumberWithBlanksAndExtraPartsIgnored) {
    const Item coin50{ChestRewardType::coin, "50"};
    const Item undo2{ChestRewardType::helpUndo, "2"};
    struct Case {
        std::string text;
        std::vector<Item> items;
    };
    // Blanks are removed even inside a word, so "co in" reads as coin, but "Coin" with a capital
    // is no type. In "4-1|9-5|-1-3" the 4 is helpRevive, 9 matches no type, and the last item
    // starts with a dash, so its type part is blank and it is dropped. The value "abc" is kept,
    // since whether a value is a number is decided later by ReadValue.
    for (const Case& c : std::vector<Case>{
             {"coin-50|helpUndo-2", {coin50, undo2}},
             {" co in - 5 0 |\thelp Undo -2 ", {coin50, undo2}},
             {"coin-50|\r\nhelpUndo- 2\n", {coin50, undo2}},
             {"Coin-50", {}},
             {"coin-50-extra", {coin50}},
             {"0-50|1-2", {coin50, undo2}},
             {"4-1|9-5|-1-3", {{ChestRewardType::helpRevive, "1"}}},
             {"helpUndo-abc", {{ChestRewardType::helpUndo, "abc"}}},
             {"||coin-50|", {coin50}},
             {"coin|coin50", {}},
             {"", {}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChestRewards::Parse(c.text), c.items);
    }
}

TEST(ChestRewardList, ValuesReadAs32BitWholeNumbersAndMultiplySaturating) {
    struct Case {
        std::string text;
        // No value means that the text is not a number or does not fit, which keeps it apart from
        // a real zero.
        std::optional<std::int32_t> value;
    };
    for (const Case& c : std::vector<Case>{{"50", 50},
                                           {" 7\t", 7},
                                           {"+7", 7},
                                           {"-3", -3},
                                           {"2147483647", 2147483647},
                                           {"2147483648", std::nullopt},
                                           {"abc", std::nullopt},
                                           {"5x", std::nullopt},
                                           {"+-5", std::nullopt},
                                           {"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChestRewards::ReadValue(c.text), c.value);
    }
    // Reading and multiplying treat overflow differently: 2147483648 is refused as text, while
    // 2000000000 times 2 is held at the largest 32-bit number. The negative product is held at the
    // lowest in the same way.
    EXPECT_EQ(ChestRewards::Multiplied(20, 2), 40);
    EXPECT_EQ(ChestRewards::Multiplied(2000000000, 2), INT32_MAX);
    EXPECT_EQ(ChestRewards::Multiplied(-2000000000, 2), INT32_MIN);
}

TEST(ChestTable, RowsAreReadByColumnNameAndRowsThatAreNoRangeAreDroppedWithALine) {
    Platform::LogCapture log;
    // The text starts with a UTF-8 byte order mark and has its columns in another order than the
    // struct, so the first column name is found only if the mark is skipped. Three rows are no
    // range: one runs from 6 to 4, one starts at 0 and one starts at -5.
    std::optional<std::vector<ChestRemoteConfig>> rows = ChestConfigDatabase::ReadTable(
        "\xEF\xBB\xBFrewards\tendLevel\tstartLevel\n"
        "coin-50\t5\t1\n"
        "coin-10\t4\t6\n"
        "coin-10\t3\t0\n"
        "coin-10\t-1\t-5\n"
        "helpUndo-2\t10\t6\n",
        "table.tsv");
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<ChestRemoteConfig>{{1, 5, "coin-50"}, {6, 10, "helpUndo-2"}}));
    int errors = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == Platform::LogLevel::Error) {
            ++errors;
            EXPECT_NE(line.text.find("table.tsv line "), std::string::npos) << line.text;
        }
    }
    // One error line for each dropped row; the two good rows add none.
    EXPECT_EQ(errors, 3);
    // Text without a header is a failure and gives no value, whereas a header without rows is a
    // valid table with an empty list.
    EXPECT_FALSE(ChestConfigDatabase::ReadTable("", "empty"));
    EXPECT_EQ(ChestConfigDatabase::ReadTable("startLevel\tendLevel\trewards\n", "header"),
              std::vector<ChestRemoteConfig>{});
}

TEST(ChestTable, TheShippedTableCoversTheFirstThirtyLevelsInRangesWithCoinsAndHelps) {
    const ChestSettings settings = ChestSettings::Load();
    std::shared_ptr<ChestConfigDatabase> database = settings.LoadDatabase();
    const std::vector<ChestRemoteConfig>& rows = database->allChestRemoteConfigs();
    ASSERT_FALSE(rows.empty());
    // Holds the level at which the coming row must start, so a gap or an overlap fails the check.
    // A row from 1 to 5 would set it to 6, and ending above 30 means that level 30 itself is
    // covered.
    int next = 1;
    for (const ChestRemoteConfig& row : rows) {
        EXPECT_EQ(row.startLevel, next);
        EXPECT_GE(row.endLevel - row.startLevel + 1, 3);
        next = row.endLevel + 1;
        std::vector<Item> items = ChestRewards::Parse(row.rewards);
        ASSERT_FALSE(items.empty()) << row.rewards;
        EXPECT_EQ(items.front().type, ChestRewardType::coin);
        for (const Item& item : items) {
            EXPECT_TRUE(ChestRewards::ReadValue(item.value)) << row.rewards;
            // A type used in the table needs an icon entry as well, so adding a reward type to the
            // rows without one fails here.
            const ChestRewardConfig* icon = database->GetChestRewardConfig(item.type);
            ASSERT_NE(icon, nullptr);
            EXPECT_FALSE(icon->iconReward().empty());
        }
    }
    EXPECT_GT(next, 30);
}

TEST(ChestSave, StatesAreSavedAsTheirNumbersInIndexOrder) {
    ChestUserData data;
    data.chestSaveDatas() = {ChestRewardState::received, ChestRewardState::notReceived};
    EXPECT_EQ(Platform::JsonRecord::ToJson(data).dump(), "{\"_chestSaveDatas\":[1,0]}");
    ChestUserData read;
    ASSERT_TRUE(Platform::JsonRecord::Read("{\"_chestSaveDatas\":[0,1]}", read).ok);
    // The index counts from zero, so 1 is the second entry. An index past the end or below zero
    // reads as not received instead of failing.
    EXPECT_EQ(read.StateOf(1), ChestRewardState::received);
    EXPECT_EQ(read.StateOf(2), ChestRewardState::notReceived);
    EXPECT_EQ(read.StateOf(-1), ChestRewardState::notReceived);
}

// The chest service over coins and helps, without screens.
class ChestManagerTest : public ModulesTesting::ModulesFixture {
protected:
    void SetUp() override {
        ModulesFixture::SetUp();
        using namespace Pennfold::ModuleCurrency;
        auto coinManager = Platform::GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
        // The default amount is 0, so the balance read later is just what the chests have granted.
        coinManager->SetConfigDatabase(std::make_shared<CurrencyConfigDatabase>(std::vector<CurrencyConfig>{
            CurrencyConfig(CurrencyType::coin, static_cast<CurrencyAdjustableType>(6), 0)}));
        coinManager->SetRuntimeData(coins);
        Start(*coinManager);
        helpManager = Platform::GameObject::Create("HelpManager")->AddComponent<Pennfold::ModuleHelp::HelpManager>();
        std::vector<Pennfold::ModuleHelp::HelpConfig> configs;
        // Covers each help type that the reward tests below count, so that every one of them has a
        // model to receive its helps.
        for (HelpType type : {HelpType::undo, HelpType::freezeTime, HelpType::removeItem, HelpType::revive}) {
            configs.emplace_back(type, "Help", "icon", 0, true);
        }
        helpManager->SetHelpConfigDatabase(std::make_shared<Pennfold::ModuleHelp::HelpConfigDatabase>(configs));
        helpManager->SetHelpModelRuntimeData(helps);
        Start(*helpManager);
    }
    void TearDown() override {
        // The reader is static, so it is put back to null here and cannot carry over into the next
        // test.
        Tovrik::GameInitializer::RemoteConfigSwitch::SetReader(nullptr);
        ModulesFixture::TearDown();
    }

    // Builds and starts a chest manager over the given rows; everything is set before Start.
    // Leaving out the second argument means no downloaded table at all, while an empty string
    // still counts as a download with no content.
    ChestManager* StartChests(std::vector<ChestRemoteConfig> rows, std::optional<std::string> downloaded = {}) {
        auto* chests = Platform::GameObject::Create("ChestManager")->AddComponent<ChestManager>();
        // Coin is the one type with an icon here, so a help reward has to come out with an empty
        // icon path.
        chests->SetChestConfigDatabase(std::make_shared<ChestConfigDatabase>(
            std::vector<ChestRewardConfig>{{ChestRewardType::coin, "ui/coin"}}, std::move(rows)));
        chests->SetChestModelRuntimeData(published);
        chests->SetCurrencyRuntimeData(coins);
        chests->SetHelpModelRuntimeData(helps);
        if (downloaded) {
            GameServicesCloudConfigBase::CloudConfig table("ChestConfig", "", "");
            table.SetDataDownloaded(std::vector<std::uint8_t>(downloaded->begin(), downloaded->end()));
            chests->SetCloudConfigs({table});
        }
        Start(*chests);
        return chests;
    }
    // Works only after SetUp has started the coin service, since it goes through the published
    // manager and the coin model without checking either for null.
    int Coins() { return coins->currencyManager()->GetCurrencyModel(Pennfold::ModuleCurrency::CurrencyType::coin)->amount(); }
    int Helps(HelpType type) { return helpManager->GetHelpModel(type)->helpCount(); }

    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> coins =
        std::make_shared<Pennfold::ModuleCurrency::CurrencyRuntimeData>();
    std::shared_ptr<Pennfold::ModuleHelp::HelpModelRuntimeData> helps =
        std::make_shared<Pennfold::ModuleHelp::HelpModelRuntimeData>();
    std::shared_ptr<ChestModelRuntimeData> published = std::make_shared<ChestModelRuntimeData>();
    Pennfold::ModuleHelp::HelpManager* helpManager = nullptr;
};

TEST_F(ChestManagerTest, StartUpPublishesOneChestPerRowWithItsValidRewardsAndIcons) {
    int raised = 0;
    // Added before the service starts, because the models are published during start-up. Two rows
    // still cause one event, as the list is published as a whole.
    published->OnAllChestModelsChanged.Add([&](const auto&) { ++raised; });
    ChestManager* chests = StartChests({{1, 5, " coin - 50 | nothing-3 | helpUndo-2"}, {6, 10, "Coin-5"}});
    EXPECT_EQ(chests->GetProgress(), 1.0f);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(published->chestManager(), chests);
    ASSERT_EQ(published->allChestModels().size(), 2u);
    ChestModel& first = *published->allChestModels()[0];
    // The text kept in the model has lost its blanks but still holds the unknown "nothing-3"; that
    // item is left out only when the reward models are made.
    EXPECT_EQ(first.chestRemoteConfig().rewards, "coin-50|nothing-3|helpUndo-2");
    ASSERT_NE(first.chestRewardModels(), nullptr);
    EXPECT_EQ(*first.chestRewardModels(), (std::vector<ChestRewardModel>{{ChestRewardType::coin, "50", "ui/coin"},
                                                                        {ChestRewardType::helpUndo, "2", ""}}));
    ChestModel& second = *published->allChestModels()[1];
    EXPECT_EQ(second.startLevel(), 6);
    EXPECT_EQ(second.chestIndex(), 1);
    // "Coin-5" has no valid item, and such a chest gets a null list and not an empty one, so
    // callers must test for null before they loop.
    EXPECT_EQ(second.chestRewardModels(), nullptr);
    // A model made by hand has no row in the manager, even though it names one as its owner. It
    // answers with null and zero.
    ChestModel stranger(chests, 0);
    EXPECT_EQ(stranger.chestRewardModels(), nullptr);
    EXPECT_EQ(stranger.endLevel(), 0);
}

TEST_F(ChestManagerTest, ADownloadedTableWithRowsReplacesTheShippedOneAndAnyOtherLeavesIt) {
    const std::vector<ChestRemoteConfig> shipped{{1, 5, "coin-50"}};
    struct Case {
        std::string downloaded;
        int firstEnd;
    };
    // The first table has a usable row and replaces the shipped one, so the first chest ends at
    // level 3. The others leave no row: one is blank, one is only a header, and one has a single
    // row from 4 to 2 that is dropped. The shipped end of 5 then stays.
    for (const Case& c : {Case{"startLevel\tendLevel\trewards\n1\t3\tcoin-5\n", 3}, Case{"", 5},
                          Case{"startLevel\tendLevel\trewards\n", 5}, Case{"startLevel\tendLevel\trewards\n4\t2\tx\n", 5}}) {
        SCOPED_TRACE(c.downloaded);
        ChestManager* chests = StartChests(shipped, c.downloaded);
        ASSERT_FALSE(chests->allChestModels().empty());
        EXPECT_EQ(chests->allChestModels()[0]->endLevel(), c.firstEnd);
    }
}

TEST_F(ChestManagerTest, RewardsAreGrantedTimesTheMultiplierAndValuesThatAreNoNumberSkipped) {
    // The list holds each grantable type once, then "abc" and a missing number, which must add
    // nothing and must not stop the grant.
    ChestManager* chests = StartChests(
        {{1, 5, "coin-50|helpUndo-2|helpFreeze-1|helpRemoveItem-3|helpRevive-4|helpUndo-abc|coin-"}});
    chests->GetChestRewards(*chests->allChestModels()[0], 1);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Helps(HelpType::undo), 2);
    EXPECT_EQ(Helps(HelpType::freezeTime), 1);
    EXPECT_EQ(Helps(HelpType::removeItem), 3);
    EXPECT_EQ(Helps(HelpType::revive), 4);
    // A second grant for the same chest adds to the first: 50 coins plus 50 times 2 makes 150, and
    // 2 undo helps plus 4 make 6.
    chests->GetChestRewards(*chests->allChestModels()[0], 2);
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(Helps(HelpType::undo), 6);
}

// The fourth chest has index 3 and the saved list is empty, so storing its state grows the list to
// index plus 2, five entries, with the gaps filled as not received.
TEST_F(ChestManagerTest, AStateIsStoredPastAShortListWithOneSpareEntryAndSaved) {
    ChestManager* chests = StartChests({{1, 1, "coin-1"}, {2, 2, "coin-1"}, {3, 3, "coin-1"}, {4, 4, "coin-1"}});
    const ChestModel& fourth = *chests->allChestModels()[3];
    EXPECT_EQ(chests->GetChestSaveData(fourth), ChestRewardState::notReceived);
    // Asking for a state must not grow the list; only storing one does.
    EXPECT_TRUE(userData->chestUserData().chestSaveDatas().empty());
    // Taken after start-up so that only the save made by storing the state is counted.
    const int saves = userData->saves;
    chests->SetChestRewardState(fourth, ChestRewardState::received);
    EXPECT_EQ(userData->chestUserData().chestSaveDatas(),
              (std::vector<ChestRewardState>{ChestRewardState::notReceived, ChestRewardState::notReceived,
                                             ChestRewardState::notReceived, ChestRewardState::received,
                                             ChestRewardState::notReceived}));
    EXPECT_EQ(userData->saves, saves + 1);
    EXPECT_EQ(chests->GetChestSaveData(fourth), ChestRewardState::received);
    // Index 0 already lies inside the list, so the entry is replaced in place and the length stays
    // 5.
    chests->SetChestRewardState(*chests->allChestModels()[0], ChestRewardState::received);
    EXPECT_EQ(userData->chestUserData().chestSaveDatas().size(), 5u);
}

// CheckChest must call its continuation in either case, or the caller would wait for ever. Level
// 11 lies outside the single range, while level 3 lies inside it but has no screen to show the
// chest on.
TEST_F(ChestManagerTest, WithoutAChestOrAScreenManagerTheCheckGoesOnAtOnce) {
    ChestManager* chests = StartChests({{1, 5, "coin-50"}});
    int continued = 0;
    chests->CheckChest(11, [&] { ++continued; });
    EXPECT_EQ(continued, 1);
    chests->CheckChest(3, [&] { ++continued; });
    EXPECT_EQ(continued, 2);
    chests->CheckChest(3, nullptr);
    // Level 3 had a chest worth 50 coins, yet going on without a screen grants nothing.
    EXPECT_EQ(Coins(), 0);
}

} // namespace
