/*
 * Tests the popup that offers one more of a help for coins or for a watched video. ShowFor passes
 * a record holding the help's model and a callback that counts grants, and the tests then press
 * the popup's buttons and compare grants, coin balance and status. The help, coin and advertising
 * services are started by each test as it needs them, so leaving one out is how its absence is
 * tested. The last test goes through the in-level screen instead and reads the real help count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InLevelPopupFixture.h"
#include "foundation/gui/GUIParameter.h"
#include "platform/ui/Image.h"
#include "modules/help/UI_HelpButton.h"
#include "shell/screens/UIGamePlay.h"
#include "shell/screens/UIHelp_GetHelp.h"

namespace ShellTest {
namespace {

using Velloc::GUI::GUIParameter;
using Velloc::GUI::GUIStatus;

class GetHelpPopup : public InLevelPopupFixture {
protected:
    static constexpr int Index = GUIName::UIHelp_GetHelpHandler;

    // The model comes from helpManager, so StartHelps has to run first. The callback adds to the
    // fixture's granted counter, which tests with several rounds must set back themselves.
    bool ShowFor(HelpType type) {
        return manager->ShowGUI(
            Index, GUIParameter{std::make_shared<UIHelp_GetHelp::Data>(helpManager->GetHelpModel(type), [this] { ++granted; })});
    }
    UIHelp_GetHelp* Screen() { return manager->GetGUI<UIHelp_GetHelp>(Index); }
    GameObject& At(const std::string& path) { return Part<UIHelp_GetHelp>(Index, "Panel/" + path); }
    bool Usable(const std::string& path) { return At(path).GetComponent<Button>()->Interactable(); }
    void Press(const std::string& path) { TapOn<UIHelp_GetHelp>(Index, "Panel/" + path); }

    int granted = 0;
};

TEST_F(GetHelpPopup, ShowsTheHelpAndEnablesCoinsOnlyWhenTheyCoverThePrice) {
    StartHelps({{HelpType::undo, 0}, {HelpType::freezeTime, 0}});
    StartCoins(0);
    // The price is 50 and an exact balance is enough: 49 leaves the button off, 50 turns it on.
    const std::pair<int, bool> cases[] = {{49, false}, {50, true}, {500, true}};
    for (auto [amount, usable] : cases) {
        SCOPED_TRACE(amount);
        // Adds only the difference, so the balance becomes exactly amount: +49, then +1, then
        // +450.
        coinManager->CurrencyAdd(CurrencyType::coin, amount - Coins());
        ASSERT_TRUE(ShowFor(HelpType::freezeTime));
        EXPECT_EQ(TextOf<UIHelp_GetHelp>(Index, "Panel/Name"), "Help2");
        EXPECT_EQ(At("Icon").GetComponent<Image>()->Sprite(), "icon_2");
        EXPECT_EQ(Usable("BtnBuyWithCoin"), usable);
        manager->HideGUI(Index);
    }
}

// The case without a coin service must come first, since StartCoins then brings one in for the
// rest of the test.
TEST_F(GetHelpPopup, WithoutCoinsOrRecordTheCoinButtonIsOff) {
    StartHelps({{HelpType::undo, 0}});
    ASSERT_TRUE(ShowFor(HelpType::undo)); // no coin service
    EXPECT_FALSE(Usable("BtnBuyWithCoin"));
    manager->HideGUI(Index);
    // 100 coins would cover the price, so only the missing record can keep the button off.
    StartCoins(100);
    ASSERT_TRUE(manager->ShowGUI(Index)); // no record
    EXPECT_FALSE(Usable("BtnBuyWithCoin"));
    EXPECT_EQ(Screen()->data(), nullptr);
}

TEST_F(GetHelpPopup, CoinsGrantOnceAndPressedTwiceActOnce) {
    StartHelps({{HelpType::undo, 0}});
    StartCoins(120);
    // The transition keeps the popup on its way out for some frames, which gives the second press
    // something to land on.
    UseHideTransition(Index);
    ASSERT_TRUE(ShowFor(HelpType::undo));
    Steps(1);
    PressTwice(At("BtnBuyWithCoin"));
    EXPECT_EQ(granted, 1);
    // 120 - 50 = 70; a second charge would have left 20.
    EXPECT_EQ(Coins(), 70);
    Steps(10);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    EXPECT_NE(Screen()->data(), nullptr); // kept until the next show
}

TEST_F(GetHelpPopup, NoHelpUnlessTheCoinsWereReallyTaken) {
    StartHelps({{HelpType::undo, 0}});
    // With this adjustable type the price is not taken from the balance, so the press closes the
    // popup without a grant.
    StartCoins(100, CurrencyAdjustableType::add);
    LogCapture log;
    ASSERT_TRUE(ShowFor(HelpType::undo));
    Screen()->OnBtnBuyWithCoinClicked();
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
}

TEST_F(GetHelpPopup, VideoGrantsOnlyWhenWatchedAndClosesEitherWay) {
    StartHelps({{HelpType::removeItem, 0}});
    struct Case {
        const char* label;
        bool withAds;
        bool succeed;
        int granted;
    };
    // The case without an advertising object has to stay first: once installed, the object is kept
    // for the later rounds.
    const Case cases[] = {
        {"no advertising object", false, false, 0},
        {"video fails", true, false, 0},
        {"video watched", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        granted = 0;
        ScriptedAds* ads = nullptr;
        if (c.withAds) {
            // The cast holds because the only instance this test installs is a ScriptedAds. It is
            // reused, so its list of placements grows over the rounds and back() is the latest
            // request.
            ads = AdsManager::instance() ? static_cast<ScriptedAds*>(AdsManager::instance()) : InstallAds();
            ads->succeed = c.succeed;
        }
        ASSERT_TRUE(ShowFor(HelpType::removeItem));
        Press("BtnClaimWithAds");
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(Status(Index), GUIStatus::Hidden);
        if (ads != nullptr) {
            EXPECT_EQ(ads->placements.back(), "Booster_Gameplay");
        }
    }
}

TEST_F(GetHelpPopup, ASecondTapWhileTheVideoIsOnAsksForNoOther) {
    StartHelps({{HelpType::undo, 0}});
    ScriptedAds* ads = InstallAds();
    // Answers are held back until Answer() is called, so both presses fall while the first video
    // is still pending.
    ads->holdAnswers = true;
    ASSERT_TRUE(ShowFor(HelpType::undo));
    Press("BtnClaimWithAds");
    Press("BtnClaimWithAds");
    EXPECT_EQ(ads->placements.size(), 1u);
    ads->Answer(true);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
}

TEST_F(GetHelpPopup, CloseOnlyHides) {
    StartHelps({{HelpType::undo, 0}});
    StartCoins(100);
    ASSERT_TRUE(ShowFor(HelpType::undo));
    Press("BtnClose");
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
}

// The whole get-more flow from the in-level screen: a help with none left opens this popup, coins
// buy one more without using it, and the count shows on the help button.
TEST_F(GetHelpPopup, AHelpWithNoneLeftIsBoughtFromTheInLevelScreen) {
    StartHelps({{HelpType::undo, 0}, {HelpType::freezeTime, 0}, {HelpType::removeItem, 0}});
    // Enough for one purchase: 60 - 50 = 10 is checked after the press.
    StartCoins(60);
    ASSERT_TRUE(manager->ShowGUI(GUIName::UIGamePlayHandler));
    auto* screen = manager->GetGUI<UIGamePlay>(GUIName::UIGamePlayHandler);
    Steps(1);
    auto undoButton = screen->helpUndo()->GetGameObject().GetComponent<Pennfold::ModuleHelp::UI_HelpButton>();
    ASSERT_NE(undoButton, nullptr);
    // Usable while gameplay says so; this test stands in for the gameplay's availability test.
    undoButton->helpModel()->SetGetHelpable([] { return true; });
    EXPECT_TRUE(Part<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo/Ads").ActiveSelf());
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo");
    ASSERT_EQ(Status(Index), GUIStatus::Showed);
    EXPECT_EQ(Status(GUIName::UIGamePlayHandler), GUIStatus::Showed); // stays up under the popup
    Press("BtnBuyWithCoin");
    EXPECT_EQ(Coins(), 10);
    // The count goes from 0 to 1 and stays there, so the help was bought but not spent. The
    // granted counter plays no part here, because the popup was opened by the help button and not
    // by ShowFor.
    EXPECT_EQ(HelpCount(HelpType::undo), 1);
    EXPECT_EQ(Status(Index), GUIStatus::Hidden);
    EXPECT_EQ(TextOf<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo/Count/Text"), "1");
    EXPECT_FALSE(Part<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo/Ads").ActiveSelf());
}

} // namespace
} // namespace ShellTest
