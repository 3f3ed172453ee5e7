/*
 * Drives the in-level screen through its pause button and its public methods, and checks the pause
 * flow, the help buttons, the timed difficulty banner and the warning effects. The fixture shows
 * the screen before each test. Time moves only when a test runs frames of 0.02 s, so waits are
 * tested by counting frames on either side of the expected end.
 */
#include <gtest/gtest.h>

#include "InLevelFixture.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Time.h"
#include "platform/ui/UIParticles.h"
#include "shell/screens/UIGamePlay.h"
#include "shell/screens/UIPause.h"

namespace ShellTest {
namespace {

using Pennfold::Gameplay::GameController_State;
using Velloc::GUI::GUIStatus;

class InLevelScreen : public InLevelFixture {
protected:
    // The base set-up has to come first, since manager is null until it has run. A failed ASSERT
    // here makes the test framework skip the test body, so the tests can use screen without a null
    // check.
    void SetUp() override {
        InLevelFixture::SetUp();
        ASSERT_TRUE(manager->ShowGUI(GUIName::UIGamePlayHandler));
        screen = manager->GetGUI<UIGamePlay>(GUIName::UIGamePlayHandler);
        ASSERT_NE(screen, nullptr);
    }
    bool BannerUp() { return screen->difficultyGO()->ActiveSelf(); }
    // Passing true takes in inactive children. The count is also read while the warning is hidden,
    // when the list would otherwise lack the effects and the index would be out of range.
    int RunsOf(int particle) {
        return screen->warningGO()->GetComponentsInChildren<UIParticles>(true)[particle]->RunCount();
    }

    UIGamePlay* screen = nullptr;
};

TEST_F(InLevelScreen, PauseButtonOpensThePauseScreenOverItAndPausesTheLevel) {
    controller->DoPlay();
    ASSERT_EQ(state->curGameControllerState(), GameController_State::playing);
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "SafeArea/TopBar/BtnPause");
    EXPECT_EQ(Status(GUIName::UIPauseHandler), GUIStatus::Showed);
    EXPECT_EQ(Status(GUIName::UIGamePlayHandler), GUIStatus::Showed);
    EXPECT_EQ(state->curGameControllerState(), GameController_State::pause);
    EXPECT_TRUE(boardDowns.empty()); // the tap stopped at the button
}

TEST_F(InLevelScreen, PauseWithoutARunningControllerOnlyOpensThePauseScreen) {
    // Destroyed at once rather than at the end of a frame, so the state has already lost its
    // controller on the next line.
    Object::DestroyImmediate(&controller->GetGameObject());
    ASSERT_EQ(state->curGameController(), nullptr);
    screen->OnBtnPauseClicked();
    Steps(1);
    EXPECT_EQ(Status(GUIName::UIPauseHandler), GUIStatus::Showed);
    EXPECT_EQ(Status(GUIName::UIGamePlayHandler), GUIStatus::Showed);
}

TEST_F(InLevelScreen, HelpButtonsAreThereForGameplayAndTutorials) {
    ASSERT_NE(screen->helpUndo(), nullptr);
    ASSERT_NE(screen->helpUFO(), nullptr);
    ASSERT_NE(screen->helpFreeze(), nullptr);
    EXPECT_NE(screen->helpUndo(), screen->helpUFO());
    EXPECT_NE(screen->helpUFO(), screen->helpFreeze());
    // Gameplay hides a help whose tutorial has not run yet, and shows it again.
    screen->helpUFO()->GetGameObject().SetActive(false);
    EXPECT_FALSE(screen->helpUFO()->GetGameObject().ActiveInHierarchy());
    screen->helpUFO()->GetGameObject().SetActive(true);
    EXPECT_TRUE(screen->helpUFO()->GetGameObject().ActiveInHierarchy());
}

TEST_F(InLevelScreen, BannerStaysUpForItsDurationOfGameTime) {
    EXPECT_FALSE(BannerUp());
    screen->DoShowDifficultySpike(2);
    EXPECT_TRUE(BannerUp());
    EXPECT_TRUE(screen->HasPendingBannerHide());
    // The end is pinned between 95 and 105 frames, so a small rounding error in the summed frame
    // times cannot decide the result.
    Steps(95); // 1.9 s
    EXPECT_TRUE(BannerUp());
    Steps(10); // 2.1 s
    EXPECT_FALSE(BannerUp());
}

TEST_F(InLevelScreen, SecondBannerRestartsTheWait) {
    screen->DoShowDifficultySpike(2);
    Steps(50); // 1 s
    screen->DoShowDifficultySpike(2);
    // If the first wait were still running it would end at about frame 100, inside these 50 + 95 =
    // 145 frames, and take the banner down early.
    Steps(95); // 2.9 s after the first, 1.9 s after the second
    EXPECT_TRUE(BannerUp());
    Steps(10);
    EXPECT_FALSE(BannerUp());
}

TEST_F(InLevelScreen, BannerWaitsOnGameTimeNotRealTime) {
    screen->DoShowDifficultySpike(2);
    Time::SetTimeScale(0);
    // 150 frames are 3 s of unscaled time, longer than the banner stays up, yet none of it counts
    // while the scale is 0.
    Steps(150);
    EXPECT_TRUE(BannerUp());
    Time::SetTimeScale(1);
    Steps(105);
    EXPECT_FALSE(BannerUp());
}

TEST_F(InLevelScreen, HidingTheScreenDropsThePendingHideAndShowingClearsTheBanner) {
    screen->DoShowDifficultySpike(2);
    manager->HideGUI(GUIName::UIGamePlayHandler);
    Steps(1);
    EXPECT_FALSE(screen->HasPendingBannerHide());
    ASSERT_TRUE(manager->ShowGUI(GUIName::UIGamePlayHandler));
    EXPECT_FALSE(BannerUp());
    // The old wait does not hide a banner shown later.
    Steps(50);
    screen->DoShowDifficultySpike(2);
    // The second banner starts at frame 51 and this ends at frame 126, about 2.5 s after the
    // first. A wait left over from the first would have fired near frame 100.
    Steps(75); // past the first banner's end, 1.5 s into the second
    EXPECT_TRUE(BannerUp());
}

TEST_F(InLevelScreen, DelayDoRunsOnceAfterItsWaitAndNeverWhenCancelled) {
    int done = 0;
    UIGamePlay::DelayDo({}, 0.5f, [&done] { ++done; }).Forget();
    CancellationTokenSource cancel;
    int cancelled = 0;
    UIGamePlay::DelayDo(cancel.Token(), 0.5f, [&cancelled] { ++cancelled; }).Forget();
    // Each delay needs about 25 frames. The cancel comes after 10, and 40 frames in all leave
    // enough time for both to have run.
    Steps(10);
    cancel.Cancel();
    Steps(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(InLevelScreen, WarningRestartsItsEffectsOnlyWhenItAppears) {
    ASSERT_FALSE(screen->warningGO()->ActiveSelf());
    screen->SetActive_Warning(false); // already hidden: nothing
    EXPECT_EQ(RunsOf(0), 0);
    screen->SetActive_Warning(true);
    // A repeated true is no change from hidden to shown, so the run counts below stay at 1.
    screen->SetActive_Warning(true);
    EXPECT_TRUE(screen->warningGO()->ActiveInHierarchy());
    EXPECT_EQ(RunsOf(0), 1);
    EXPECT_EQ(RunsOf(1), 1);
    screen->SetActive_Warning(false);
    EXPECT_FALSE(screen->warningGO()->ActiveSelf());
    screen->SetActive_Warning(true);
    EXPECT_EQ(RunsOf(0), 2);
    EXPECT_EQ(RunsOf(1), 2);
}

TEST_F(InLevelScreen, BannerAndWarningLetTapsThroughToTheBoard) {
    screen->DoShowDifficultySpike(2);
    screen->SetActive_Warning(true);
    Tap(CentreOf(*screen->difficultyGO()));
    Tap(CentreOf(*screen->warningGO()));
    // Each tap sends one pointer down, so two downs mean that neither overlay kept its tap.
    EXPECT_EQ(boardDowns.size(), 2u);
}

} // namespace
} // namespace ShellTest
