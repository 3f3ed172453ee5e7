/*
 * Plays the chest flow from the level check to the claimed reward, through real taps on the game's
 * own screens. Check asks the chest service about a level: either the chest screen comes up and
 * holds the continuation, or the continuation runs at once and raises the continued counter.
 * Opening a full chest grants its reward, saves it as received and moves on to the reward screen,
 * where the player goes on or watches a video for a second grant. Coins start at zero, so a
 * balance is exactly the sum of the grants. StartChests must come before the other helpers, since
 * they use the service it creates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "InLevelPopupFixture.h"
#include "foundation/gui/GUIParameter.h"
#include "modules/chest/ChestManager.h"
#include "modules/chest/ChestModelRuntimeData.h"
#include "shell/screens/UIChest.h"
#include "shell/screens/UIChestReward.h"

namespace ShellTest {
namespace {

using Pennfold::ModuleChest::ChestConfigDatabase;
using Pennfold::ModuleChest::ChestManager;
using Pennfold::ModuleChest::ChestRemoteConfig;
using Pennfold::ModuleChest::ChestRewardConfig;
using Pennfold::ModuleChest::ChestRewardState;
using Pennfold::ModuleChest::ChestRewardType;
using Velloc::GUI::GUIStatus;

// Keeps the level and sub-level of each doubled-reward event instead of sending it, so a test can
// count the events.
class CountingAnalytics : public Pennfold::ModuleAnalytic::AnalyticHelper {
public:
    void Log_rv_x2rw(std::int32_t level, std::int32_t sub) override { sent.push_back({level, sub}); }
    std::vector<std::pair<int, int>> sent;
};

// The chest service over the coin and help services, with the chest screens of the game.
class ChestScreens : public InLevelPopupFixture {
protected:
    static constexpr int ChestIndex = GUIName::UIChestHandler;
    static constexpr int RewardIndex = GUIName::UIChestRewardHandler;

    void StartChests(std::vector<ChestRemoteConfig> rows) {
        // Coins and helps start first because the chest service is handed their runtime data and
        // pays its rewards into them.
        StartCoins(0);
        StartHelps({{HelpType::undo, 0}, {HelpType::freezeTime, 0}, {HelpType::removeItem, 0}});
        chests = GameObject::Create("ChestManager")->AddComponent<ChestManager>();
        chests->SetChestConfigDatabase(std::make_shared<ChestConfigDatabase>(
            std::vector<ChestRewardConfig>{{ChestRewardType::coin, "ui/coin"}, {ChestRewardType::helpUndo, "help/undo"}},
            std::move(rows)));
        chests->SetChestModelRuntimeData(std::make_shared<Pennfold::ModuleChest::ChestModelRuntimeData>());
        chests->SetCurrencyRuntimeData(coins);
        chests->SetHelpModelRuntimeData(helps);
        chests->SetGameControllerRuntimeData(state);
        Start(*chests);
    }
    void Check(int level) {
        // The counter tells whether, and how often, the flow was allowed to go on; the single step
        // lets a requested screen come up.
        chests->CheckChest(level, [this] { ++continued; });
        Steps(1);
    }
    // Chest paths are taken below "Panel", while reward paths start at the screen's root. TapOn
    // takes the full path, so chest taps spell out "Panel/".
    GameObject& ChestPart(const std::string& path) { return Part<UIChest>(ChestIndex, "Panel/" + path); }
    GameObject& RewardPart(const std::string& path) { return Part<UIChestReward>(RewardIndex, path); }
    UIChestReward* RewardScreen() { return manager->GetGUI<UIChestReward>(RewardIndex); }
    std::vector<std::string> Amounts() {
        std::vector<std::string> amounts;
        for (UIChestReward_ItemReward* view : RewardScreen()->itemRewardViews()) {
            amounts.push_back(view->itemAmount()->GetText());
        }
        return amounts;
    }
    // One state per configured chest, in the order of the rows.
    std::vector<ChestRewardState> Saved() { return userData->chestUserData().chestSaveDatas(); }
    // Completes level 5 of the chest over 1 to 5 and opens it.
    void OpenFirstChest() {
        // Level 5 is the last of the first chest's range, the point at which the open button
        // replaces the continue button.
        Check(5);
        ASSERT_TRUE(ChestPart("BtnOpen").ActiveSelf());
        TapOn<UIChest>(ChestIndex, "Panel/BtnOpen");
        ASSERT_EQ(Status(RewardIndex), GUIStatus::Showed);
    }

    ChestManager* chests = nullptr;
    int continued = 0;
};

// Each row gives the first level, the last level and the rewards, written as type-amount and
// separated by a bar. The second chest covers levels 6 to 10 and holds two undo helps and one
// freeze help.
const std::vector<ChestRemoteConfig> TwoChests{{1, 5, "coin-50"}, {6, 10, "helpUndo-2|helpFreeze-1"}};

TEST_F(ChestScreens, TheCheckShowsTheCoveringChestOnlyWhileItIsNotReceived) {
    StartChests(TwoChests);
    struct Case {
        int level;
        bool shown;
        bool openable;
    };
    // Level 3 lies inside the first chest, 5 and 10 are the last levels of their chests, and 11 is
    // past both ranges.
    for (Case c : {Case{3, true, false}, Case{5, true, true}, Case{10, true, true}, Case{11, false, false}}) {
        SCOPED_TRACE(c.level);
        continued = 0;
        Check(c.level);
        EXPECT_EQ(manager->IsShowed(ChestIndex), c.shown);
        // The screen and the immediate continuation exclude each other: a shown chest keeps the
        // callback until the player acts.
        EXPECT_EQ(continued, c.shown ? 0 : 1);
        if (c.shown) {
            EXPECT_EQ(ChestPart("BtnOpen").ActiveSelf(), c.openable);
            EXPECT_EQ(ChestPart("BtnContinue").ActiveSelf(), !c.openable);
            // Hidden directly, not through a button, so that the next case starts without a chest
            // on screen.
            manager->HideGUI(ChestIndex);
        }
    }
    chests->SetChestRewardState(*chests->allChestModels()[0], ChestRewardState::received);
    continued = 0;
    Check(4);
    EXPECT_FALSE(manager->IsShowed(ChestIndex));
    EXPECT_EQ(continued, 1);
}

TEST_F(ChestScreens, AReceivedChestHidesALaterOneOverTheSameLevels) {
    StartChests({{1, 5, "coin-10"}, {3, 8, "coin-20"}});
    chests->SetChestRewardState(*chests->allChestModels()[0], ChestRewardState::received);
    // Level 4 lies in both ranges and the received first chest decides, so nothing shows. Level 6
    // lies only in the second range, where that chest no longer stands in the way.
    Check(4);
    EXPECT_FALSE(manager->IsShowed(ChestIndex));
    EXPECT_EQ(continued, 1);
    Check(6);
    ASSERT_TRUE(manager->IsShowed(ChestIndex));
    EXPECT_EQ(manager->GetGUI<UIChest>(ChestIndex)->data()->chestModel()->chestIndex(), 1);
}

TEST_F(ChestScreens, TheProgressShowsHowFarTheChestHasFilled) {
    StartChests({{5, 9, "coin-10"}});
    struct Case {
        int level;
        std::string progress;
        float fill;
        bool openable;
    };
    // Both end levels count: level 7 of a chest over 5 to 9 is the third of five, so the bar
    // stands at 3 / 5 = 0.6.
    for (const Case& c : {Case{7, "3/5", 0.6f, false}, Case{9, "5/5", 1.0f, true}}) {
        SCOPED_TRACE(c.level);
        Check(c.level);
        EXPECT_EQ(TextOf<UIChest>(ChestIndex, "Panel/Progress"), c.progress);
        EXPECT_FLOAT_EQ(ChestPart("ProgressBar/Fill").GetComponent<Image>()->FillAmount(), c.fill);
        EXPECT_EQ(TextOf<UIChest>(ChestIndex, "Panel/Level"), "Level " + std::to_string(c.level));
        EXPECT_EQ(ChestPart("BtnContinue").ActiveSelf(), !c.openable);
        EXPECT_EQ(ChestPart("BtnOpen").ActiveSelf(), c.openable);
        manager->HideGUI(ChestIndex);
    }
}

TEST_F(ChestScreens, ContinueGoesOnOnceAndHides) {
    StartChests(TwoChests);
    Check(2);
    TapOn<UIChest>(ChestIndex, "Panel/BtnContinue");
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(manager->IsShowed(ChestIndex));
    EXPECT_EQ(Coins(), 0);
}

TEST_F(ChestScreens, OpeningGrantsOnceMarksTheChestReceivedAndNextGoesOn) {
    StartChests(TwoChests);
    OpenFirstChest();
    // The grant belongs to the opening, not to BtnNext: the 50 coins are there before the reward
    // screen is left, and leaving it adds none.
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Saved(), (std::vector<ChestRewardState>{ChestRewardState::received, ChestRewardState::notReceived}));
    EXPECT_TRUE(RewardPart("BtnX2").ActiveSelf());
    EXPECT_EQ(Amounts(), (std::vector<std::string>{"x50"}));
    EXPECT_EQ(continued, 0);
    TapOn<UIChestReward>(RewardIndex, "BtnNext");
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Coins(), 50);
    EXPECT_FALSE(manager->IsShowed(RewardIndex));
    // Received: the same level no longer shows the chest.
    Check(5);
    // The second continuation comes from the check itself, which found nothing to show.
    EXPECT_EQ(continued, 2);
}

TEST_F(ChestScreens, TheDoubledClaimGrantsASecondTimeAtOnceAndShowsTheAmountsDoubled) {
    ScriptedAds* ads = InstallAds();
    CountingAnalytics* analytic = GameObject::Create("AnalyticHelper")->AddComponent<CountingAnalytics>();
    analytics->SetAnalyticHelper(analytic);
    StartChests(TwoChests);
    // The doubled show reuses this screen after it was hidden, so the test first makes sure that
    // hiding disables it. Anything left over from the first show would then be visible below.
    ASSERT_EQ(manager->HandlerAt(RewardIndex)->hideAction(), Velloc::GUI::GUIHideAction::Disable);
    OpenFirstChest();
    TapOn<UIChestReward>(RewardIndex, "BtnX2");
    EXPECT_EQ(ads->placements, (std::vector<std::string>{"claimX2"}));
    // Paid for and saved before the second screen shows.
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(analytic->sent.size(), 1u);
    Steps(3);
    ASSERT_EQ(Status(RewardIndex), GUIStatus::Showed);
    EXPECT_FALSE(RewardPart("BtnX2").ActiveSelf());
    // The text shows the whole reward, 50 times 2, although the second grant added only 50 to the
    // balance.
    EXPECT_EQ(Amounts(), (std::vector<std::string>{"x100"}));
    EXPECT_EQ(RewardScreen()->data()->multiplier(), 2);
    EXPECT_EQ(continued, 0);
    TapOn<UIChestReward>(RewardIndex, "BtnNext");
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(Coins(), 100);
    // Leaving the doubled screen must neither log the event again nor ask for another video.
    EXPECT_EQ(analytic->sent.size(), 1u);
    EXPECT_EQ(ads->placements.size(), 1u);
}

TEST_F(ChestScreens, AFailedVideoLeavesTheRewardScreenAsItWas) {
    ScriptedAds* ads = InstallAds();
    ads->succeed = false;
    CountingAnalytics* analytic = GameObject::Create("AnalyticHelper")->AddComponent<CountingAnalytics>();
    analytics->SetAnalyticHelper(analytic);
    StartChests(TwoChests);
    OpenFirstChest();
    TapOn<UIChestReward>(RewardIndex, "BtnX2");
    Steps(3);
    EXPECT_EQ(Status(RewardIndex), GUIStatus::Showed);
    // The button stays, so the player can try again, and the balance keeps only the first grant.
    EXPECT_TRUE(RewardPart("BtnX2").ActiveSelf());
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(analytic->sent.empty());
    EXPECT_EQ(continued, 0);
}

TEST_F(ChestScreens, ASecondTapWhileTheVideoRunsAsksForNoOtherVideo) {
    ScriptedAds* ads = InstallAds();
    // With the answer held, the first video is still running when the second tap lands.
    ads->holdAnswers = true;
    StartChests(TwoChests);
    OpenFirstChest();
    TapOn<UIChestReward>(RewardIndex, "BtnX2");
    TapOn<UIChestReward>(RewardIndex, "BtnX2");
    EXPECT_EQ(ads->placements.size(), 1u);
    ads->Answer(true);
    Steps(3);
    // One answered video makes 50 + 50; a second accepted request would have brought 150.
    EXPECT_EQ(Coins(), 100);
}

TEST_F(ChestScreens, OneRewardGoesToTheCentreSeveralToTheirSlotsAndTheyFlyThereInHalfASecond) {
    StartChests({{1, 1, "coin-5"}, {2, 2, "coin-5|helpUndo-1|helpFreeze-1"}, {3, 3, "coin-1|coin-2|coin-3|coin-4"}});
    struct Case {
        int level;
        std::vector<std::string> slots;
    };
    // A single reward takes the centre. Otherwise the numbered slots fill in order, and a fourth
    // reward falls back to the centre.
    for (const Case& c : {Case{1, {"SlotCenter"}}, Case{2, {"Slot0", "Slot1", "Slot2"}},
                          Case{3, {"Slot0", "Slot1", "Slot2", "SlotCenter"}}}) {
        SCOPED_TRACE(c.level);
        Check(c.level);
        TapOn<UIChest>(ChestIndex, "Panel/BtnOpen");
        std::vector<UIChestReward_ItemReward*> views = RewardScreen()->itemRewardViews();
        ASSERT_EQ(views.size(), c.slots.size());
        for (std::size_t i = 0; i < views.size(); ++i) {
            EXPECT_EQ(views[i]->targetSlot(), &RewardPart(c.slots[i]));
            // Items stay hidden until the opening reaches them, which the direct DoShowReward call
            // below stands in for.
            EXPECT_FALSE(views[i]->GetGameObject().ActiveSelf());
        }
        // The drop and the opening up to the items, then the flight.
        RewardScreen()->DoShowReward();
        for (UIChestReward_ItemReward* view : views) {
            EXPECT_TRUE(view->GetGameObject().ActiveSelf());
        }
        // Half a second at 0.02 seconds a frame is 25 steps, plus one to be past the end. Rounding
        // matters because the float division may land just under 25 and would be cut to 24.
        Steps(static_cast<int>(std::lround(UIChestReward::FlySeconds / Frame)) + 1);
        for (UIChestReward_ItemReward* view : views) {
            Vector3 at = view->GetTransform().Position();
            Vector3 slot = view->targetSlot()->GetTransform().Position();
            EXPECT_NEAR(at.x, slot.x, 0.01f);
            EXPECT_NEAR(at.y, slot.y, 0.01f);
            EXPECT_NEAR(view->GetTransform().LocalScale().x, 1.0f, 1e-4f);
        }
        // Clears the reward screen so that the next level's chest can come up and be tapped.
        manager->HideAllGUI();
        Steps(1);
    }
}

TEST_F(ChestScreens, TheChestAnimationsOpenTheChestAndBringOutTheItems) {
    StartChests(TwoChests);
    OpenFirstChest();
    UIChestReward_ItemReward* view = RewardScreen()->itemRewardViews().at(0);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    auto* animator = RewardPart("Chest").GetComponent<Animator>();
    EXPECT_EQ(animator->CurrentStateName(), UIChestReward::DropChestState);
    // Sixty steps are 1.2 seconds, long enough for the drop to finish and the opening to bring out
    // the item without any call from the test.
    Steps(60);
    EXPECT_EQ(animator->CurrentStateName(), UIChestReward::OpenChestState);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
}

TEST(ChestRewardAmounts, AWholeNumberIsMultipliedAndAnyOtherTextShownAsWritten) {
    struct Case {
        std::string value;
        int multiplier;
        std::string text;
    };
    // Text that is not a number, empty text included, is only given its "x". Twice 2000000000
    // would be 4000000000, beyond a 32-bit int, so the amount stops at 2147483647.
    for (const Case& c : {Case{"20", 2, "x40"}, Case{"20", 1, "x20"}, Case{"abc", 2, "xabc"}, Case{"", 2, "x"},
                          Case{"2000000000", 2, "x2147483647"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(UIChestReward::AmountText(c.value, c.multiplier), c.text);
    }
}

} // namespace
} // namespace ShellTest
