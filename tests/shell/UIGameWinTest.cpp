/*
 * Shows the win screen with chosen clocks and records, and checks its time text, its stars, its
 * continue button and its call to the tutorial service. The text comes from the clock values in
 * the level state, so a test sets the clock before it shows the screen. Stars and the continue
 * callback travel in the record passed with the show. The screen object is reused from one show to
 * the next, so several tests hide it and show it again to see what is kept and what is dropped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InLevelFixture.h"
#include "foundation/gui/GUIParameter.h"
#include "platform/ui/Image.h"
#include "shell/screens/UIGameWin.h"

namespace ShellTest {
namespace {

using Velloc::GUI::GUIParameter;
using Velloc::GUI::GUIStatus;

class CountingTutorials : public Pennfold::ModuleTutorial::TutorialManager {
public:
    void DoTutorial_UIGameWin() override { ++calls; }
    int calls = 0;
};

class WinScreen : public InLevelFixture {
protected:
    // Still gives the screen after a hide; tests read its record once it is hidden.
    UIGameWin* Screen() { return manager->GetGUI<UIGameWin>(GUIName::UIGameWinHandler); }
    // The map's clock and what is left of it, as the level flow sets them.
    void SetClock(float gameTime, float remaining) {
        state->SetCurLevelGameTime(controller, gameTime);
        state->SetCurRemainGameTime(controller, remaining);
    }
    bool ShowWin(int stars, std::function<void()> onContinue = nullptr) {
        return manager->ShowGUI(GUIName::UIGameWinHandler,
                                GUIParameter{std::make_shared<UIGameWin::Data>(stars, std::move(onContinue))});
    }
    // Counts the stars whose own active flag is set, so it tells how many are lit but not which
    // ones.
    int StarsLit() {
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            lit += Part<UIGameWin>(GUIName::UIGameWinHandler, "Panel/Star" + std::to_string(i)).ActiveSelf() ? 1 : 0;
        }
        return lit;
    }
    std::string Description() { return TextOf<UIGameWin>(GUIName::UIGameWinHandler, "Panel/Description"); }
};

TEST_F(WinScreen, TimeTextRoundsHalvesToEvenAndNeverGoesNegative) {
    struct Case {
        float gameTime;
        float remaining;
        const char* text;
    };
    // Both halves are exact in a float: 120 - 118.5 = 1.5 goes up to 2, while 120 - 117.5 = 2.5
    // goes down to 2. The singular "second" serves for 0 as well as 1.
    const Case cases[] = {
        {120, 119.6f, "It took 0 second to completed"},
        {120, 119, "It took 1 second to completed"},
        {120, 118.5f, "It took 2 seconds to completed"},
        {120, 117.5f, "It took 2 seconds to completed"},
        {120, 60.1f, "It took 60 seconds to completed"},
        // A revive's bonus put more time on the clock than the map had: no time was taken.
        {120, 150, "It took 0 second to completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetClock(c.gameTime, c.remaining);
        ASSERT_TRUE(ShowWin(3));
        EXPECT_EQ(Description(), c.text);
        // Hidden after each case so that the next one is a new show and builds its text again.
        manager->HideGUI(GUIName::UIGameWinHandler);
    }
}

TEST_F(WinScreen, DescriptionForHandlesTheEdges) {
    EXPECT_EQ(UIGameWin::DescriptionFor(0.4f), "It took 0 second to completed");
    EXPECT_EQ(UIGameWin::DescriptionFor(1.5f), "It took 2 seconds to completed");
    // Tells the rounding rules apart: rounding halves up would give 3 here, and cutting off the
    // fraction would give 3 for the 3.5 below, where 4 is expected.
    EXPECT_EQ(UIGameWin::DescriptionFor(2.5f), "It took 2 seconds to completed");
    EXPECT_EQ(UIGameWin::DescriptionFor(3.5f), "It took 4 seconds to completed");
    EXPECT_EQ(UIGameWin::DescriptionFor(-0.6f), "It took 0 second to completed");
    EXPECT_EQ(UIGameWin::DescriptionFor(-30), "It took 0 second to completed");
}

TEST_F(WinScreen, ShowLogsTheTextThroughTheGeneralTag) {
    SetClock(120, 100);
    LogCapture log;
    ASSERT_TRUE(ShowWin(2));
    EXPECT_EQ(log.Count("[General] [UIGameWin]Show|_tmpDescription.text:It took 20 seconds to completed"), 1)
        << Dump(log);
    EXPECT_EQ(Problems(log), 0) << Dump(log);
}

TEST_F(WinScreen, StarsAreKeptWithinOneToThree) {
    // Each pair is the number given and the number lit: values below 1 light one star, and values
    // above 3 light three.
    const std::pair<int, int> cases[] = {{-2, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (auto [given, lit] : cases) {
        SCOPED_TRACE(given);
        ASSERT_TRUE(ShowWin(given));
        EXPECT_EQ(StarsLit(), lit);
        // The lit stars are the first ones.
        EXPECT_TRUE(Part<UIGameWin>(GUIName::UIGameWinHandler, "Panel/Star1").ActiveSelf());
        manager->HideGUI(GUIName::UIGameWinHandler);
    }
}

TEST_F(WinScreen, WithoutARecordTheStarsStayAsTheyWere) {
    ASSERT_TRUE(ShowWin(2));
    manager->HideGUI(GUIName::UIGameWinHandler);
    ASSERT_TRUE(manager->ShowGUI(GUIName::UIGameWinHandler));
    // The two stars are left from the first show, since a show without a record does not touch
    // them.
    EXPECT_EQ(StarsLit(), 2);
    EXPECT_EQ(Screen()->data(), nullptr);
    EXPECT_EQ(Status(GUIName::UIGameWinHandler), GUIStatus::Showed);
}

TEST_F(WinScreen, ContinueRunsTheCallbackRaisesTheEventAndHides) {
    int continued = 0;
    int raised = 0;
    ASSERT_TRUE(ShowWin(3, [&continued] { ++continued; }));
    Screen()->OnButtonContinueClicked.Add([&raised] { ++raised; });
    TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Status(GUIName::UIGameWinHandler), GUIStatus::Hidden);
    EXPECT_EQ(Screen()->data(), nullptr); // forgotten by the hide
    // The button took the tap, so the board below saw no pointer down.
    EXPECT_TRUE(boardDowns.empty());
}

TEST_F(WinScreen, ContinuePressedTwiceActsOnce) {
    // The direct hide goes first, because nothing in the test takes the transition off again once
    // it is set.
    for (bool withTransition : {false, true}) {
        SCOPED_TRACE(withTransition ? "during a hide transition" : "direct hide");
        if (withTransition) {
            UseHideTransition(GUIName::UIGameWinHandler);
        }
        int continued = 0;
        ASSERT_TRUE(ShowWin(3, [&continued] { ++continued; }));
        Steps(1);
        PressTwice(Part<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue"));
        EXPECT_EQ(continued, 1);
        // Ten frames let a hide transition finish; the next round needs the screen hidden before
        // it shows it again.
        Steps(10);
        ASSERT_EQ(Status(GUIName::UIGameWinHandler), GUIStatus::Hidden);
    }
}

TEST_F(WinScreen, ContinueButtonImageIsTheOneTheTutorialReads) {
    ASSERT_TRUE(ShowWin(1));
    ASSERT_NE(Screen()->btnContinue(), nullptr);
    // Compares addresses, so the image must sit on the very object that is pressed, not on one
    // that looks the same.
    EXPECT_EQ(&Screen()->btnContinue()->GetGameObject(), &Part<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue"));
}

TEST_F(WinScreen, AsksForTheWinTutorialWhileShowing) {
    ASSERT_TRUE(ShowWin(1)); // without a tutorial service: nothing asked, no fault
    manager->HideGUI(GUIName::UIGameWinHandler);
    auto* tutorial = GameObject::Create("TutorialManager")->AddComponent<CountingTutorials>();
    tutorials->SetTutorialManager(tutorial);
    ASSERT_TRUE(ShowWin(1));
    // One call, not two: the show made before the service existed is not made up for later.
    EXPECT_EQ(tutorial->calls, 1);
}

} // namespace
} // namespace ShellTest
