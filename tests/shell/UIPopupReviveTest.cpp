/*
 * Shows the revive popup with different stocks of revive helps, coins and advertising, and checks
 * which ways to go on it offers and what each one costs. Most tests start the services first,
 * since the popup reads them when it is shown, then show it with a record whose callbacks bump two
 * counters. A press is judged by those counters, by the help count or coin balance, and by the
 * status of the popup. Reviving must happen once and only when it was paid for, while replaying
 * costs nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InLevelPopupFixture.h"
#include "foundation/gui/GUIParameter.h"
#include "shell/screens/UIPopupRevive.h"

namespace ShellTest {
namespace {

using Pennfold::Gameplay::GameController_LoseReason;
using Velloc::GUI::GUIParameter;
using Velloc::GUI::GUIStatus;

// Keeps each reported pair of level and sub-level in call order, so a test can compare the whole
// list at once.
class CountingAnalytics : public Pennfold::ModuleAnalytic::AnalyticHelper {
public:
    void Log_use_rechallenge_ads(std::int32_t level, std::int32_t sub) override {
        sent.push_back({level, sub});
    }
    std::vector<std::pair<int, int>> sent;
};

class RevivePopup : public InLevelPopupFixture {
protected:
    static constexpr int Index = GUIName::UIPopupReviveHandler;

    bool ShowRevive(GameController_LoseReason reason = GameController_LoseReason::Timeout) {
        // The callbacks capture the fixture and write to its counters, so they may only run while
        // the test is alive.
        return manager->ShowGUI(Index, GUIParameter{std::make_shared<UIPopupRevive::Data>(
                                           reason, [this] { ++revived; }, [this] { ++replayed; })});
    }
    UIPopupRevive* Screen() { return manager->GetGUI<UIPopupRevive>(Index); }
    GameObject& At(const std::string& path) { return Part<UIPopupRevive>(Index, "Panel/" + path); }
    bool Shown(const std::string& path) { return At(path).ActiveSelf(); }
    // Reads the button's own flag, which can stay true while the popup is hiding and no longer
    // accepts presses.
    bool Usable(const std::string& path) { return At(path).GetComponent<Button>()->Interactable(); }
    std::string Text(const std::string& path) { return TextOf<UIPopupRevive>(Index, "Panel/" + path); }
    void Press(const std::string& path) { TapOn<UIPopupRevive>(Index, "Panel/" + path); }

    // GoogleTest builds a new fixture for every test, so both counters start at zero each time.
    int revived = 0;
    int replayed = 0;
};

TEST_F(RevivePopup, WithReviveHelpsOnlyReviveAndReplayShow) {
    StartHelps({{HelpType::revive, 2}});
    // Plenty of coins, to show that an owned help takes precedence: the coin and video buttons
    // stay hidden.
    StartCoins(500);
    ASSERT_TRUE(ShowRevive());
    EXPECT_TRUE(Shown("BtnRevive"));
    EXPECT_TRUE(Usable("BtnRevive"));
    EXPECT_EQ(Text("BtnRevive/Text"), "Help4");
    EXPECT_EQ(Text("BtnRevive/Count"), "2");
    EXPECT_FALSE(Shown("BtnBuyWithCoin"));
    EXPECT_FALSE(Shown("BtnClaimWithAds"));
    EXPECT_TRUE(Shown("BtnReplay"));
}

TEST_F(RevivePopup, WithoutReviveHelpsCoinsAndVideoShowAndTheCoinButtonFollowsTheBalance) {
    StartHelps({{HelpType::revive, 0}});
    StartCoins(0);
    // The default price is 50, so 49 is just short and 50 just enough. Going up, down and up again
    // checks that the button is updated on each show.
    const std::pair<int, bool> cases[] = {{49, false}, {50, true}, {0, false}, {51, true}};
    for (auto [amount, usable] : cases) {
        SCOPED_TRACE(amount);
        // Adds only the difference to reach the wanted balance: 49, then 1, then -50, then 51.
        coinManager->CurrencyAdd(CurrencyType::coin, amount - Coins());
        ASSERT_TRUE(ShowRevive());
        EXPECT_FALSE(Shown("BtnRevive"));
        EXPECT_TRUE(Shown("BtnBuyWithCoin"));
        EXPECT_TRUE(Shown("BtnClaimWithAds"));
        EXPECT_TRUE(Shown("BtnReplay"));
        EXPECT_EQ(Text("BtnBuyWithCoin/Text"), "50");
        EXPECT_EQ(Usable("BtnBuyWithCoin"), usable);
        manager->HideGUI(Index);
    }
}

TEST_F(RevivePopup, ACountBelowZeroReadsAsNone) {
    StartHelps({{HelpType::revive, 0}});
    StartCoins(100);
    // Takes the count from 0 to -1, so a test for exactly zero would not be enough to offer coins
    // and video.
    helpManager->AddHelp(HelpType::revive, -1);
    ASSERT_EQ(HelpCount(HelpType::revive), -1);
    ASSERT_TRUE(ShowRevive());
    EXPECT_FALSE(Shown("BtnRevive"));
    EXPECT_TRUE(Shown("BtnBuyWithCoin"));
}

TEST_F(RevivePopup, WithoutTheHelpServiceOnlyReplayRemains) {
    // The coins would cover the price, but without the help service neither coins nor video are
    // offered.
    StartCoins(500);
    ASSERT_TRUE(ShowRevive());
    EXPECT_FALSE(Shown("BtnRevive"));
    EXPECT_FALSE(Shown("BtnBuyWithCoin"));
    EXPECT_FALSE(Shown("BtnClaimWithAds"));
    EXPECT_TRUE(Shown("BtnReplay"));
}

TEST_F(RevivePopup, IconAndTitleFollowTheLoseReason) {
    StartHelps({{HelpType::revive, 1}});
    struct Case {
        const char* label;
        // A function and not just a reason, because the case without a record needs a different
        // call.
        std::function<bool()> show;
        bool unmovable;
        bool timeout;
    };
    const Case cases[] = {
        {"timeout", [this] { return ShowRevive(GameController_LoseReason::Timeout); }, false, true},
        {"unmovable", [this] { return ShowRevive(GameController_LoseReason::Unmovable); }, true, false},
        {"no record", [this] { return manager->ShowGUI(Index); }, false, false},
        {"unknown reason", [this] { return ShowRevive(static_cast<GameController_LoseReason>(7)); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.show());
        // Icon and title go together. The last two cases expect both pairs off, so no reason
        // serves as a default and nothing remains from the case before.
        EXPECT_EQ(Shown("IconUnmovable"), c.unmovable);
        EXPECT_EQ(Shown("TitleUnmovable"), c.unmovable);
        EXPECT_EQ(Shown("IconTimeout"), c.timeout);
        EXPECT_EQ(Shown("TitleTimeout"), c.timeout);
        manager->HideGUI(Index);
    }
}

TEST_F(RevivePopup, ReviveUsesOneHelpAndPressedTwiceActsOnce) {
    StartHelps({{HelpType::revive, 2}});
    UseHideTransition(Index);
    LogCapture log;
    ASSERT_TRUE(ShowRevive());
    Steps(1);
    PressTwice(At("BtnRevive"));
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(replayed, 0);
    // From 2 to 1: a second press that got through would have used the last help as well.
    EXPECT_EQ(HelpCount(HelpType::revive), 1);
    EXPECT_EQ(log.Count("[UIPopupRevive] OnBtnReviveClicked"), 1) << Dump(log);
    Steps(10);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    // Hiding drops the record, and with it the callbacks.
    EXPECT_EQ(Screen()->data(), nullptr);
}

TEST_F(RevivePopup, CoinsPayTheDefaultPriceAndPressedTwiceActOnce) {
    StartHelps({{HelpType::revive, 0}});
    StartCoins(120);
    UseHideTransition(Index);
    ASSERT_TRUE(ShowRevive());
    Steps(1);
    PressTwice(At("BtnBuyWithCoin"));
    EXPECT_EQ(revived, 1);
    // 120 less one price of 50 is 70; paying twice would leave 20.
    EXPECT_EQ(Coins(), 70);
    EXPECT_TRUE(Usable("BtnBuyWithCoin")); // 70 still covers the price
    Steps(10);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
}

TEST_F(RevivePopup, CoinsFollowTheScenePrice) {
    StartHelps({{HelpType::revive, 0}});
    StartCoins(100);
    ASSERT_TRUE(manager->ShowGUI(Index)); // make the popup, then set its price as a scene would
    manager->HideGUI(Index);
    // The price is set while the popup is hidden, and the next show has to pick it up for both the
    // label and the payment.
    Screen()->SetCoinPrice(80);
    ASSERT_TRUE(ShowRevive());
    EXPECT_EQ(Text("BtnBuyWithCoin/Text"), "80");
    Press("BtnBuyWithCoin");
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(Coins(), 20);
}

TEST_F(RevivePopup, NoReviveUnlessTheCoinsWereReallyTaken) {
    // Coins that cannot be spent: the balance covers the price but the model refuses to take it.
    StartHelps({{HelpType::revive, 0}});
    // The balance may only be added to, so the spending of 50 is refused although 100 is there.
    StartCoins(100, CurrencyAdjustableType::add);
    LogCapture log;
    ASSERT_TRUE(ShowRevive());
    Screen()->OnBtnBuyWithCoinClicked();
    // The revive depends on the coins having been taken, not on the balance looking sufficient.
    EXPECT_EQ(revived, 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(log.Count("[CurrencyModel]|coin|!adjustableType.HasFlag(CurrencyAdjustableType.substract)"), 1)
        << Dump(log);
    EXPECT_NE(Status(Index), GUIStatus::Showed); // the coin path ends in a hide all the same
}

TEST_F(RevivePopup, CoinsWithoutARecordPayNothing) {
    StartHelps({{HelpType::revive, 0}});
    StartCoins(100);
    // Without a record there is no revive callback to run, so the coins must stay untouched.
    ASSERT_TRUE(manager->ShowGUI(Index));
    Screen()->OnBtnBuyWithCoinClicked();
    EXPECT_EQ(Coins(), 100);
}

TEST_F(RevivePopup, AFailedVideoLeavesThePopupAsItWas) {
    StartHelps({{HelpType::revive, 0}});
    // Less than the price of 50, so the coin button is shown but not usable.
    StartCoins(30);
    auto* analytic = GameObject::Create("AnalyticHelper")->AddComponent<CountingAnalytics>();
    analytics->SetAnalyticHelper(analytic);
    // Level 7 and sub-level 2 are what the analytics entries below must carry.
    state->SetCurLevelNumber(controller, 7);
    state->SetCurLevelSubNumber(controller, 2);
    struct Case {
        const char* label;
        bool withAds;
    };
    // The case without advertising has to come first, as the object installed by the second one
    // stays.
    for (const Case& c : {Case{"no advertising object", false}, Case{"video fails", true}}) {
        SCOPED_TRACE(c.label);
        if (c.withAds) {
            InstallAds()->succeed = false;
        }
        ASSERT_TRUE(ShowRevive());
        Press("BtnClaimWithAds");
        EXPECT_EQ(revived, 0);
        // Unlike the coin path, a failed video keeps the popup open, so the player can still
        // choose.
        EXPECT_EQ(Status(Index), GUIStatus::Showed);
        EXPECT_TRUE(Shown("BtnBuyWithCoin"));
        EXPECT_TRUE(Shown("BtnClaimWithAds"));
        EXPECT_FALSE(Usable("BtnBuyWithCoin"));
        EXPECT_TRUE(Usable("BtnClaimWithAds"));
        manager->HideGUI(Index);
    }
    // Reported before each request.
    EXPECT_EQ(analytic->sent, (std::vector<std::pair<int, int>>{{7, 2}, {7, 2}}));
}

TEST_F(RevivePopup, AWatchedVideoRevivesOnceAndCloses) {
    StartHelps({{HelpType::revive, 0}});
    ScriptedAds* ads = InstallAds();
    // Keeps the request open until Answer, leaving time for the second press.
    ads->holdAnswers = true;
    ASSERT_TRUE(ShowRevive());
    Press("BtnClaimWithAds");
    Press("BtnClaimWithAds"); // while the first video is on: no second request
    EXPECT_EQ(ads->placements, std::vector<std::string>{"revive"});
    EXPECT_EQ(Status(Index), GUIStatus::Showed);
    ads->Answer(true);
    // The revive runs as soon as the answer comes, before another frame passes.
    EXPECT_EQ(revived, 1);
    Steps(1);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
}

TEST_F(RevivePopup, ReplayRunsItsCallbackOnceAndForgetsTheRecord) {
    StartHelps({{HelpType::revive, 3}});
    UseHideTransition(Index);
    ASSERT_TRUE(ShowRevive());
    Steps(1);
    PressTwice(At("BtnReplay"));
    EXPECT_EQ(replayed, 1);
    EXPECT_EQ(revived, 0);
    // Replaying uses up no revive help.
    EXPECT_EQ(HelpCount(HelpType::revive), 3);
    Steps(10);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    EXPECT_EQ(Screen()->data(), nullptr);
}

TEST_F(RevivePopup, WithoutARecordButtonsOnlyHide) {
    StartHelps({{HelpType::revive, 2}});
    ASSERT_TRUE(manager->ShowGUI(Index));
    Press("BtnRevive");
    EXPECT_EQ(HelpCount(HelpType::revive), 2); // nothing to grant, nothing used
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    ASSERT_TRUE(manager->ShowGUI(Index));
    Press("BtnReplay");
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    // The counters only ever go up, so a sum of zero means that neither callback ran.
    EXPECT_EQ(replayed + revived, 0);
}

} // namespace
} // namespace ShellTest
