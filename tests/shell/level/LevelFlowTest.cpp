/*
 * Plays levels through the real screens, from home through wins, pauses, revives and failed loads,
 * and checks the state, the screens, the analytics events and the log along the way. A test gives
 * its levels, starts to the home screen and enters play, then alternates board taps or time steps
 * with button presses. What follows a tap takes further steps to arrive, so the tests step until a
 * screen or state is reached before they look at it. Tests that start the game more than once
 * clean up before each new start.
 */
#include "LevelFlowFixture.h"

#include "services/ads/AdsManager.h"
#include "shell/screens/UIGameWin.h"
#include "shell/screens/UIPause.h"
#include "shell/screens/UIPopupDialog.h"
#include "shell/screens/UIPopupRevive.h"

namespace LevelFlowTest {

class LevelFlow : public LevelFlowFixture {
protected:
    // Counts the active objects Star1 to Star3 on the win screen, so the answer is 0 to 3 and
    // reflects what the player sees. Call it once the win screen has been reached.
    static int StarsLit() {
        int lit = 0;
        for (int i = 1; i <= 3; ++i) {
            lit += IsActive<UIGameWin>(GUIName::UIGameWinHandler, "Panel/Star" + std::to_string(i)) ? 1 : 0;
        }
        return lit;
    }
    // Wins the running map by its one tap and continues from the win screen.
    void WinAndContinue() {
        TapAnimalAt(1, 1);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(StepToWinScreen());
        TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
        ASSERT_TRUE(StepToPlaying());
    }
    // Wins the first map and continues to the second, whose banner is up.
    void WinAndContinueToBanner() {
        TapAnimalAt(1, 1);
        ASSERT_TRUE(StepToWinScreen());
        TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
        // Waits for the map's name and the gameplay screen, not for the playing state: that state
        // comes when the banner is over, and the callers need to act before then.
        ASSERT_TRUE(StepUntil([] { return LevelName() == "Level 1-2" && Shown(GUIName::UIGamePlayHandler); }));
        ASSERT_TRUE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "Difficulty"));
    }
    // Compares the whole event text, level suffix included: "level_start 1-1" does not count for
    // "level_start 1-2".
    int Events(const std::string& name) const {
        int count = 0;
        for (const std::string& event : analytics->events) {
            count += event == name ? 1 : 0;
        }
        return count;
    }
};

TEST_F(LevelFlow, TheFirstLevelIsPlayedThroughBothMapsToTheNextLevel) {
    StartToHome({{100, 30, OneTapWin(), OneTapWin()}, {100, 30, OneTapWin(), OneTapWin()}});
    PlayFromHome();
    EXPECT_EQ(LevelName(), "Level 1-1");
    EXPECT_TRUE(Shown(GUIName::UIGamePlayHandler));
    EXPECT_EQ(Events("session_start"), 1);
    EXPECT_EQ(Events("level_start 1-1"), 1);

    // One capture spans both wins, so the count of 1 after the second map also shows that the
    // first map added no check.
    LogCapture log;
    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    EXPECT_EQ(State(), GameController_State::finish);
    EXPECT_EQ(StarsLit(), 3);
    // Index 0 is Level 1. Winning its first map is not enough; the flag is expected only after the
    // second map's win.
    EXPECT_FALSE(IsCompleted(0));
    // A never-completed level's first map: no interstitial check, no session end.
    EXPECT_FALSE(log.Contains("ShowFullAds"));
    TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
    ASSERT_TRUE(StepToPlaying());
    EXPECT_EQ(LevelName(), "Level 1-2");

    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    EXPECT_TRUE(IsCompleted(0));
    EXPECT_EQ(log.Count("GamePlayController|ShowFullAds|isShowInterstitialAds:"), 1);
    EXPECT_EQ(Events("level_win 1-2"), 1);
    EXPECT_EQ(Events("session_end"), 1);
    TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
    ASSERT_TRUE(StepToPlaying());
    // Continuing after the second map moves on to the next level's first map.
    EXPECT_EQ(LevelName(), "Level 2-1");
    EXPECT_TRUE(Shown(GUIName::UIGamePlayHandler));
}

TEST_F(LevelFlow, AfterTheLastLevelTheFirstComesAgainAndItsWinsRunTheInterstitialCheck) {
    // With a single level in the list, the second win has no next level to go to, so play comes
    // round to Level 1-1.
    StartToHome({{100, 30, OneTapWin(), OneTapWin()}});
    PlayFromHome();
    WinAndContinue();
    WinAndContinue();
    EXPECT_EQ(LevelName(), "Level 1-1");

    // A completed level checks after every win, its first map included.
    LogCapture log;
    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    // Level number 1 has reached the start level 1, hence True. This is the first map, which ran
    // no check while the level was still uncompleted.
    EXPECT_EQ(log.Count("GamePlayController|ShowFullAds|curLevelNumber:1|interStartLevel:1|True"), 1);
}

TEST_F(LevelFlow, TheSecondMapsBannerHoldsTapsAndTheClockForTwoSeconds) {
    // The second map has a spare move, so the pig can be tapped to see whether taps count without
    // winning the map.
    StartToHome({{100, 30, OneTapWin(), OneTapWinWithSpareMove()}});
    PlayFromHome();
    WinAndContinueToBanner();

    TapAnimalAt(3, 1);
    // At 50 steps a second, 90 steps are 1.8 s, just short of the banner's two seconds.
    Steps(90);
    // The state stays at finish from the previous win until the banner is over, and the clock
    // still holds its full 100 s.
    EXPECT_EQ(State(), GameController_State::finish);
    EXPECT_FLOAT_EQ(Data().curRemainGameTime(), 100.0f);
    // The tap during the banner did nothing: the pig still stands at the bottom.
    EXPECT_TRUE(HasAnimalAt(3, 1));
    ASSERT_TRUE(StepToPlaying());
    EXPECT_FALSE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "Difficulty"));
    // The same tap as before, now with the banner gone: the pig leaves (3, 1) and has reached (3,
    // 5) within 100 steps, or 2 s.
    TapAnimalAt(3, 1);
    Steps(100);
    EXPECT_TRUE(HasAnimalAt(3, 5));
}

TEST_F(LevelFlow, APauseTakenDuringTheBannerHoldsUntilContinue) {
    StartToHome({{100, 30, OneTapWin(), OneTapWin()}});
    PlayFromHome();
    WinAndContinueToBanner();
    // Paused and continued while the banner is still up: the banner keeps the clock idle.
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "SafeArea/TopBar/BtnPause");
    ASSERT_TRUE(Shown(GUIName::UIPauseHandler));
    TapOn<UIPause>(GUIName::UIPauseHandler, "Panel/BtnContinue");
    // Continue gives back the state the pause interrupted, which is finish here, not playing.
    EXPECT_EQ(State(), GameController_State::finish);
    ASSERT_TRUE(StepToPlaying());
    EXPECT_FALSE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "Difficulty"));

    // Paused during the banner and left paused: the banner's end does not start the clock.
    Clean();
    // The first half ran its banner to the end, so the second half needs a fresh game to have a
    // banner to pause in.
    StartToHome({{100, 30, OneTapWin(), OneTapWin()}});
    PlayFromHome();
    WinAndContinueToBanner();
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "SafeArea/TopBar/BtnPause");
    // 150 steps are 3 s, enough for the two-second banner to end behind the pause screen.
    Steps(3 * 50);
    EXPECT_FALSE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "Difficulty"));
    EXPECT_TRUE(Shown(GUIName::UIPauseHandler));
    EXPECT_EQ(State(), GameController_State::pause);
    EXPECT_FLOAT_EQ(Data().curRemainGameTime(), 100.0f);
    TapOn<UIPause>(GUIName::UIPauseHandler, "Panel/BtnContinue");
    // With the banner already over, Continue leads straight to playing, without further steps.
    EXPECT_EQ(State(), GameController_State::playing);
    Steps(50);
    EXPECT_LT(Data().curRemainGameTime(), 100.0f);
}

// A map that fails the map checks, as the first or the second map of the level: the player is
// told the level could not be loaded and is taken home.
TEST_F(LevelFlow, ALevelWhoseMapFailsItsChecksIsReportedAndTheGameGoesHome) {
    // The cow's body would reach below the bottom row.
    const Board broken = Board(3, 7).Item(1, 0, Id::Cow(Id::Up, 3));
    // The flag chooses the way to the dialog: directly from home, or through a win on the sound
    // first map.
    struct Case {
        const char* name;
        bool firstMapBroken;
        TestLevel level;
    };
    const Case cases[] = {{"first map", true, {100, 30, broken, OneTapWin()}},
                          {"second map", false, {100, 30, OneTapWin(), broken}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        StartToHome({c.level});
        LogCapture log;
        // Play is started without waiting for the playing state, since a broken first map never
        // gets there; each branch below waits for what its case can reach.
        game->DoPlay().Forget();
        if (c.firstMapBroken) {
            ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIPopupDialogHandler); }));
        } else {
            ASSERT_TRUE(StepUntil([] { return State() == GameController_State::playing; }));
            TapAnimalAt(1, 1);
            ASSERT_TRUE(StepToWinScreen());
            TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
            ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIPopupDialogHandler); }));
        }
        // The text stops after "1-" so that it matches both Level 1-1 and Level 1-2.
        EXPECT_TRUE(log.Contains("[GameplayController] DoLoadLevel | map not loaded: Level 1-"));
        EXPECT_TRUE(log.Contains("outside the 3 x 7 grid"));
        auto* dialog = GUIManager::instance()->GetGUI<UIPopupDialog>(GUIName::UIPopupDialogHandler);
        EXPECT_EQ(dialog->GetGameObject().Find("Panel/Description")->GetComponent<Text>()->GetText(),
                  "Level 1 could not be loaded. Please try again later.");
        TapOn<UIPopupDialog>(GUIName::UIPopupDialogHandler, "Panel/BtnOK");
        ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
        // Goes through every screen index, so a dialog, win or gameplay screen left open over home
        // fails the test, and the index is printed.
        for (int index = 0; index < GUIName::Count; ++index) {
            EXPECT_EQ(Shown(index), index == GUIName::UIHomeHandler) << index;
        }
    }
}

TEST_F(LevelFlow, WinScreenStarsFollowTheTimeUsed) {
    StartToHome({{200, 30, OneTapWin(), OneTapWin()}});
    PlayFromHome();
    // 61 s on the clock: two stars.
    Steps(61 * 50);
    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    EXPECT_EQ(StarsLit(), 2);
}

TEST_F(LevelFlow, TheInterstitialCheckNeedsTheStartLevelAndTheCooldown) {
    struct Case {
        const char* config;
        float cooldown;
        const char* levelLine;
        const char* timeLine;
        const char* showLine;
    };
    // The rows in turn: the level is below the start level, the cooldown is too short, and both
    // conditions hold. The last row sits on the boundary, where 20 against a capping of 20 already
    // passes. The first row sets no capping and the other two no start level, so their lines also
    // show the defaults, 20 and 1.
    const Case cases[] = {
        {R"({"AB_inter_start_level": 5})", 30, "curLevelNumber:1|interStartLevel:5|False",
         "adsCurrentTime:30|interCapping:20|True", "isShowInterstitialAds:False"},
        {R"({"AB_inter_capping": 20})", 12.5f, "curLevelNumber:1|interStartLevel:1|True",
         "adsCurrentTime:12.5|interCapping:20|False", "isShowInterstitialAds:False"},
        {R"({"AB_inter_capping": 20})", 20, "curLevelNumber:1|interStartLevel:1|True",
         "adsCurrentTime:20|interCapping:20|True", "isShowInterstitialAds:True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        Clean();
        PennfoldGame::Options options = OptionsFor({{100, 30, OneTapWin(), OneTapWin()}});
        // The lambda captures its own copy of the text, so it stays valid whenever the game calls
        // the factory.
        std::string config = c.config;
        options.addFirebaseManager = [config](GameObject& object) {
            auto* firebase = object.AddComponent<ScriptedFirebase>();
            firebase->configText = config;
            return firebase;
        };
        StartToHome(std::move(options));
        PlayFromHome();
        TapAnimalAt(1, 1);
        ASSERT_TRUE(StepToWinScreen());
        TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
        ASSERT_TRUE(StepToPlaying());
        TapAnimalAt(1, 1);
        // Stops at the finish state, before the win screen: the second map's check is logged
        // between the two, so the cooldown has to be set here.
        ASSERT_TRUE(StepUntil([] { return State() == GameController_State::finish; }));
        // Counting is switched off so that the value set next, 12.5 for instance, is still exact
        // when the check logs it.
        AdsManager::instance()->StartCount = false;
        AdsManager::instance()->CooldownIntervalAds = c.cooldown;
        LogCapture log;
        ASSERT_TRUE(StepToWinScreen());
        const std::string prefix = "GamePlayController|ShowFullAds|";
        EXPECT_EQ(log.Count(prefix + c.levelLine), 1);
        EXPECT_EQ(log.Count(prefix + c.timeLine), 1);
        EXPECT_EQ(log.Count(prefix + c.showLine), 1);
    }
}

TEST_F(LevelFlow, ATimeoutOffersTheReviveAndCoinsBuyTheBonusOnTopOfWhatIsLeft) {
    StartToHome({{3, 30, OneTapWinWithSpareMove(), OneTapWin()}});
    PlayFromHome();
    const int coins = Coins();
    ASSERT_GE(coins, UIPopupRevive::DefaultCoinPrice);
    // The 3 s clock runs out after about 150 steps, so 300 leaves ample room.
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIPopupReviveHandler); }, 300));
    EXPECT_EQ(State(), GameController_State::lose);
    EXPECT_EQ(Events("level_fail 1-1"), 1);
    // The last step can carry the clock a little below zero, so the remainder is kept as the base
    // for the bonus check.
    const float left = Data().curRemainGameTime();
    EXPECT_LE(left, 0.0f);

    // A failing rewarded video grants nothing.
    ads->showAnswer = Sdk::FakeAdMediation::ShowAnswer::Fail;
    TapOn<UIPopupRevive>(GUIName::UIPopupReviveHandler, "Panel/BtnClaimWithAds");
    // A few steps give the video's answer time to arrive before checking that nothing changed.
    Steps(5);
    EXPECT_EQ(State(), GameController_State::lose);
    EXPECT_FLOAT_EQ(Data().curRemainGameTime(), left);

    // The popup has to survive the failed video, or the player could not go on to pay with coins.
    ASSERT_TRUE(Shown(GUIName::UIPopupReviveHandler));
    TapOn<UIPopupRevive>(GUIName::UIPopupReviveHandler, "Panel/BtnBuyWithCoin");
    EXPECT_EQ(State(), GameController_State::playing);
    EXPECT_EQ(Coins(), coins - UIPopupRevive::DefaultCoinPrice);
    // The bonus is added to the remainder, not set: with -0.02 s left the clock would read 29.98.
    EXPECT_NEAR(Data().curRemainGameTime(), left + 30.0f, 0.05f);
    EXPECT_EQ(Events("use_rechallenge 1-1"), 1);
    TapAnimalAt(1, 1);
    EXPECT_TRUE(StepToWinScreen());
}

TEST_F(LevelFlow, AReviveOrContinueButtonPressedTwiceActsOnce) {
    StartToHome({{3, 30, OneTapWinWithSpareMove(), OneTapWin()}});
    PlayFromHome();
    const int coins = Coins();
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIPopupReviveHandler); }, 300));
    const float left = Data().curRemainGameTime();
    // Clicks the button twice with no step in between. The button is looked up once, so the second
    // click reaches it even if the first has closed the screen. The template keyword is needed
    // because the screen's type is a deduced parameter.
    auto press = [](auto* screen, const std::string& path) {
        ASSERT_NE(screen, nullptr);
        Button* button = screen->GetGameObject().Find(path)->template GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        button->Click();
        button->Click();
    };
    press(GUIManager::instance()->GetGUI<UIPopupRevive>(GUIName::UIPopupReviveHandler), "Panel/BtnBuyWithCoin");
    // A second purchase would show as two prices taken, 60 s added and two events.
    EXPECT_EQ(Coins(), coins - UIPopupRevive::DefaultCoinPrice);
    EXPECT_NEAR(Data().curRemainGameTime(), left + 30.0f, 0.05f);
    EXPECT_EQ(Events("use_rechallenge 1-1"), 1);

    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    press(GUIManager::instance()->GetGUI<UIGameWin>(GUIName::UIGameWinHandler), "Panel/BtnContinue");
    ASSERT_TRUE(StepToPlaying());
    // The extra steps let a second continue, had there been one, show up as another map or a
    // repeated level_start.
    Steps(20);
    EXPECT_EQ(LevelName(), "Level 1-2");
    EXPECT_EQ(Events("level_start 1-2"), 1);
}

TEST_F(LevelFlow, ReplayFromTheRevivePopupStartsTheFirstMapAgain) {
    // Both maps share the 3 s clock setting: the first is won at once, the second is left to run
    // out.
    StartToHome({{3, 30, OneTapWin(), OneTapWinWithSpareMove()}});
    PlayFromHome();
    WinAndContinue();
    EXPECT_EQ(LevelName(), "Level 1-2");
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIPopupReviveHandler); }, 300));
    TapOn<UIPopupRevive>(GUIName::UIPopupReviveHandler, "Panel/BtnReplay");
    ASSERT_TRUE(StepToPlaying());
    // Replay goes back to the level's first map even though the second one was lost, with the
    // clock full again.
    EXPECT_EQ(LevelName(), "Level 1-1");
    EXPECT_TRUE(Shown(GUIName::UIGamePlayHandler));
    EXPECT_FALSE(Shown(GUIName::UIPopupReviveHandler));
    EXPECT_NEAR(Data().curRemainGameTime(), 3.0f, 0.05f);
}

TEST_F(LevelFlow, TheShippedFirstLevelLoadsBothMapsWithTheirPlacement) {
    // An empty list of test levels leaves the shipped ones in play.
    StartToHome(std::vector<TestLevel>{});
    PlayFromHome();
    EXPECT_EQ(LevelName(), "Level 1-1");
    auto* level = Data().curLevelModel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(Controller()->gameCamera(), nullptr);
    EXPECT_FLOAT_EQ(Controller()->gameCamera()->FieldOfView(), level->camSize1());
    EXPECT_GT(Data().curRemainGameTime(), 0.0f);
    EXPECT_FALSE(Controller()->mapGenerator()->mapItem_Animals().empty());
    // The win is forced, so the test does not depend on how the shipped map is solved.
    Controller()->DoForceWin();
    ASSERT_TRUE(StepToWinScreen());
    TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
    ASSERT_TRUE(StepToPlaying());
    EXPECT_EQ(LevelName(), "Level 1-2");
    // One level model serves both maps, so the pointer taken on the first map is used again here;
    // only the camera size differs.
    EXPECT_FLOAT_EQ(Controller()->gameCamera()->FieldOfView(), level->camSize2());
}

} // namespace LevelFlowTest
