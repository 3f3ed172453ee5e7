/*
 * Drives a level through load, play, win or loss, and continue on a controller from the shared
 * fixture, then checks what the screens, game data and level store recorded. Calls such as a load
 * return at once, and the work behind them advances as the test steps frames, so a test starts an
 * action, runs frames for a time or until a state is reached, and then reads the results. Screen
 * callbacks such as onContinue and onReplay stand for the player's button presses. A level has two
 * maps, named 1-1 and 1-2, and several tests walk from the first to the second, because
 * completion, the chest check and the tutorial depend on which map was won.
 */
#include "LevelFlowTestSupport.h"

#include <cmath>

#include "gameplay/camera/GameEndCameraController.h"
#include "modules/chest/ChestManager.h"
#include "modules/tutorial/TutorialManager.h"

namespace LevelFlowUnit {

namespace {

// The distinct progress values the loading screen reads, one read per frame.
std::vector<float> ProgressValues(RecordingScreens& screens, const std::function<bool()>& done) {
    // A value is stored when it differs from the one before it, so a progress of 0.2, 0.2, 1.0
    // over three frames gives {0.2, 1.0}. The loop gives up after 200 frames without reporting it,
    // so the caller has to check the end state itself.
    std::vector<float> values;
    for (int frame = 0; frame < 200; ++frame) {
        if (screens.getProgress) {
            const float value = screens.getProgress();
            if (values.empty() || values.back() != value) {
                values.push_back(value);
            }
        }
        // The check comes after the read and before the step, so the value of the final frame is
        // kept. It also runs before the first step, so a condition that is true at the start ends
        // the loop with no frame played.
        if (done()) {
            break;
        }
        Platform::FrameLoop::Step(Frame);
    }
    return values;
}

} // namespace

// Holds nothing of its own and gives the load tests their suite name. GoogleTest builds a new
// fixture for each test, so recorded screens and levels do not carry over between tests, though
// they do between the passes of a loop inside one.
class LevelLoad : public LevelFlowFixture {};

TEST_F(LevelLoad, ProgressSkipsTheDownloadValuesWhenBothMapsArePresent) {
    for (const bool downloaded : {false, true}) {
        SCOPED_TRACE(downloaded ? "downloaded" : "shipped");
        // Both passes share one fixture, so the count from the first pass has to be cleared before
        // the second is checked.
        levels.downloads = 0;
        LevelModel& level = Model(OneTapWin(), OneTapWin(), downloaded);
        bool sawDownloading = false;
        // The loading screen must be up when this call returns. The wait below tests loadingShown
        // before it steps a frame and would otherwise end at once with no load played.
        controller().DoLoadLevelModel(&level).Forget();
        const std::vector<float> values = ProgressValues(*screens, [&] {
            // The downloading state is over before the loading screen goes, so it is sampled on
            // each frame and remembered once seen.
            sawDownloading = sawDownloading || State() == GameController_State::downloadingLevel;
            return !screens->loadingShown;
        });
        if (downloaded) {
            // The download starts in the load's own step, so the screen never reads 0.2; 0.8 and
            // 1 may fall in one frame (the board is built at the end of the download's frame).
            ASSERT_FALSE(values.empty());
            EXPECT_EQ(values.front(), 0.4f);
            EXPECT_EQ(values.back(), 1.0f);
        } else {
            // With both maps present the sequence is exact: 0.2, then straight to 1, with no 0.4
            // or 0.8 between them.
            EXPECT_EQ(values, (std::vector<float>{0.2f, 1.0f}));
        }
        EXPECT_EQ(levels.downloads, downloaded ? 1 : 0);
        EXPECT_EQ(sawDownloading, downloaded);
        EXPECT_EQ(State(), GameController_State::playing);
        EXPECT_EQ(data->curLevelName(), "Level 1-1");
        // The clock has run since play began, for the 0.25 s before the loading screen went.
        EXPECT_NEAR(data->curRemainGameTime(), 199.75f, 0.05f);
        EXPECT_TRUE(screens->gamePlayShown);
    }
}

TEST_F(LevelLoad, AMapThatIsNoMapStopsTheLoadAndIsReportedToThePlayer) {
    // A first map that cannot be decoded: the model has no first map.
    levels.pair->SetLevelMapDataJson1("{\"layers\": 7}");
    // The second map is good, which shows that one bad map is enough to stop the load.
    levels.pair->SetLevelMapDataJson2(Platform::JsonText::Write(OneTapWin().Json()));
    LevelModel level(&levels, 0);
    {
        // The capture ends with this block, so the messages of the second load further down are
        // looked for in a capture of their own.
        Platform::LogCapture log;
        controller().DoLoadLevelModel(&level).Forget();
        RunFor(0.5);
        EXPECT_TRUE(log.Contains("[GameplayController] DoLoadLevel | levelDataNotCompleted == null"));
        EXPECT_TRUE(log.Contains("[GameplayController] DoLoadLevel | map not loaded: Level 1-1: "));
    }
    // The model was made with index 0, while the player is told level 1.
    EXPECT_EQ(screens->levelsNotLoaded, std::vector<int>{1});
    EXPECT_FALSE(screens->gamePlayShown);
    // The load stopped before a board was built, so the generator holds no item matrix.
    EXPECT_EQ(controller().mapGenerator()->advancedMatrixItemData(), nullptr);

    // A map object whose grid is none counts as no map at the sub-level load as well.
    Platform::LogCapture log;
    // The pointer itself is not null here; the map behind it is default-constructed and has no
    // grid. A plain null test on the pointer would let it through.
    controller().DoLoadLevelData(std::make_shared<const LevelMapData>()).Forget();
    RunFor(0.5);
    EXPECT_TRUE(log.Contains("[GameplayController] DoLoadLevel | levelData == null"));
    EXPECT_EQ(data->curLevelMapData(), nullptr);
    EXPECT_FALSE(screens->gamePlayShown);
}

// A second map that fails the map checks is found when the first map's win is continued.
TEST_F(LevelLoad, ASecondMapThatFailsItsChecksIsReportedAtContinue) {
    // The cow's body would reach below the bottom row.
    LevelModel& level = Model(OneTapWin(), Board(3, 7).Item(1, 0, Id::Cow(Id::Up, 3)));
    LoadAndPlay(level);
    controller().DoForceWin();
    // The continue callback is there once the win screen has been shown, and calling an empty
    // std::function would throw, so the test stops here if it does not arrive.
    ASSERT_TRUE(RunUntil([this] { return screens->onContinue != nullptr; }));
    Platform::LogCapture log;
    screens->onContinue();
    RunFor(0.5);
    EXPECT_EQ(screens->levelsNotLoaded, std::vector<int>{1});
    EXPECT_TRUE(log.Contains("[GameplayController] DoLoadLevel | map not loaded: Level 1-2: id "));
    // The failed load leaves the first map as the current one and the state at finish, so play
    // does not resume on a board that was not built.
    EXPECT_EQ(data->curLevelName(), "Level 1-1");
    EXPECT_EQ(State(), GameController_State::finish);
}

TEST_F(LevelLoad, ALoadStartedWhilePlayingCannotBeLostOnTheOldClock) {
    LevelModel& level = Model(WithSpareMove(), OneTapWin());
    LoadAndPlay(level);
    // Less than one frame of time is left, so a single tick of the old clock during the new load
    // would bring a timeout loss.
    SetRemain(0.01f);
    Platform::LogCapture log;
    controller().DoLoadLevelModel(&level).Forget();
    ASSERT_TRUE(RunUntil([this] { return !screens->loadingShown; }));
    EXPECT_FALSE(log.Contains("DoLoseGame"));
    // A loss would have offered a revive, so the empty list confirms by a second route what the
    // log shows.
    EXPECT_TRUE(screens->revives.empty());
    EXPECT_EQ(State(), GameController_State::playing);
    EXPECT_NEAR(data->curRemainGameTime(), 199.75f, 0.05f);
}

TEST_F(LevelLoad, TheSecondMapStartsWithTheFullTimeAfterATwoSecondBannerInTheFinishState) {
    LevelModel& level = Model(OneTapWin(), WithSpareMove());
    LoadAndPlay(level);
    // One second is used on the first map so that a full 200 on the second proves a reset and not
    // a clock that had not yet moved.
    RunFor(1.0);
    controller().DoForceWin();
    ASSERT_EQ(screens->stars.size(), 1u);
    screens->onContinue();
    RunFor(0.1);
    EXPECT_EQ(data->curLevelName(), "Level 1-2");
    // The banner is asked for once, with a length of 2 seconds.
    EXPECT_EQ(screens->spikes, std::vector<float>{2.0f});
    EXPECT_EQ(State(), GameController_State::finish);

    // Taps and the clock stay idle while the banner is up.
    Pennfold::Gameplay::MapItem_Animal* pig = nullptr;
    for (const auto& animal : controller().mapGenerator()->mapItem_Animals()) {
        // The test finds its animal by column; the row checked later then tells whether it has
        // moved.
        if (animal->curMatrixPosition().x() == 3) {
            pig = animal.Get();
        }
    }
    ASSERT_NE(pig, nullptr);
    // The click event is raised directly on the animal, so what holds it back is the game state
    // and not a missed hit on the screen.
    Pennfold::Gameplay::MapItem_Animal::OnAnimalClicked.Invoke(pig);
    // With the 0.1 s run above this makes 1.9 s, just short of the 2 s banner. The further 0.2 s
    // below brings it to 2.1 s, when play must have begun.
    RunFor(1.8);
    EXPECT_EQ(State(), GameController_State::finish);
    EXPECT_EQ(pig->curMatrixPosition().y(), 1);
    EXPECT_FLOAT_EQ(data->curRemainGameTime(), 200.0f);
    RunFor(0.2);
    EXPECT_EQ(State(), GameController_State::playing);
}

class Clock : public LevelFlowFixture {};

TEST_F(Clock, CountsOnlyWhilePlayingWithTheTimerAllowed) {
    LevelModel& level = Model(WithSpareMove(), OneTapWin());
    LoadAndPlay(level);
    RunFor(1.0);
    EXPECT_NEAR(data->curRemainGameTime(), 199.0f, 1e-3f);

    const float before = data->curRemainGameTime();
    controller().DoPause();
    RunFor(1.0);
    controller().DoPlay();
    // The game is playing again at this point, so the timer flag alone has to hold the clock
    // during the next second.
    controller().SetIsAllowTimer(false);
    RunFor(1.0);
    controller().SetIsAllowTimer(true);
    // Two seconds of frames have passed, one paused and one with the timer off, and neither may
    // take anything from the clock.
    EXPECT_FLOAT_EQ(data->curRemainGameTime(), before);
}

TEST_F(Clock, AFreezeStopsTheCountAndItsLastFrameCounts) {
    LevelModel& level = Model(WithSpareMove(), OneTapWin());
    LoadAndPlay(level);
    // The length is chosen so that two frames leave some freeze time and the third uses it up.
    data->SetCurFreezeTime(&controller(), 0.05f);
    data->SetIsFreezeTime(&controller(), true);
    const float before = data->curRemainGameTime();
    Platform::FrameLoop::Step(Frame);
    Platform::FrameLoop::Step(Frame);
    EXPECT_FLOAT_EQ(data->curRemainGameTime(), before);
    EXPECT_TRUE(data->isFreezeTime());
    // The frame that ends the freeze also counts on the game clock, so one whole frame is missing
    // from the remaining time, and not just the part left over after the freeze.
    Platform::FrameLoop::Step(Frame);
    EXPECT_FALSE(data->isFreezeTime());
    EXPECT_FLOAT_EQ(data->curFreezeTime(), 0.0f);
    EXPECT_NEAR(data->curRemainGameTime(), before - static_cast<float>(Frame), 1e-4f);
}

TEST_F(Clock, ATimeoutLosesOnceAndARevivedTimeoutAddsTheBonusToWhatIsLeft) {
    LevelModel& level = Model(WithSpareMove(), OneTapWin());
    LoadAndPlay(level);
    // The time runs out early in the 0.2 s run, and the frames after it would log further losses
    // if the clock went on in the lose state.
    SetRemain(0.03f);
    {
        Platform::LogCapture log;
        RunFor(0.2);
        EXPECT_EQ(log.Count("[GameplayController] DoLoseGame: Timeout"), 1);
    }
    EXPECT_EQ(State(), GameController_State::lose);
    ASSERT_EQ(screens->revives, std::vector<GameController_LoseReason>{GameController_LoseReason::Timeout});
    // The clock is not clamped at zero, so the last frame may push it slightly below. The bonus is
    // added to that value: with -0.01 left, a revive gives 29.99 and not 30.
    const float left = data->curRemainGameTime();
    EXPECT_LE(left, 0.0f);

    screens->onReviveSucceed();
    EXPECT_FLOAT_EQ(data->curRemainGameTime(), left + 30.0f);
    EXPECT_EQ(State(), GameController_State::playing);
    RunFor(1.0);
    EXPECT_NEAR(data->curRemainGameTime(), left + 29.0f, 1e-3f);
}

TEST_F(Clock, AnUnmovableReviveReplaysTheMapAndTheReplayButtonTheFirstMap) {
    LevelModel& level = Model(WithSpareMove(), WithSpareMove());
    LoadAndPlay(level);
    controller().DoLoseGame(GameController_LoseReason::Unmovable);
    ASSERT_EQ(screens->revives.size(), 1u);
    // The generation number tells a rebuilt board from one that is merely resumed, since both
    // would show the same map name.
    const std::uint64_t board = controller().boardGeneration();
    screens->onReviveSucceed();
    ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    EXPECT_NE(controller().boardGeneration(), board);
    // Unlike a timeout revive, which adds 30 s to what is left, this one starts the map again with
    // its full time.
    EXPECT_FLOAT_EQ(data->curRemainGameTime(), 200.0f);

    controller().DoLoseGame(GameController_LoseReason::Timeout);
    // Cleared by hand, because the flag is still set from the earlier load and would hide whether
    // the replay shows the game screen again.
    screens->gamePlayShown = false;
    screens->onReplay();
    EXPECT_TRUE(screens->gamePlayShown);
    ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    EXPECT_EQ(data->curLevelName(), "Level 1-1");
}

class Win : public LevelFlowFixture {};

TEST_F(Win, StarsFollowTheTimeUsedOnTheMap) {
    struct Case {
        float used;
        int stars;
    };
    // The limits belong to the lower rating: 59.9 s gives 3 stars and 60 s gives 2, 119.9 s gives
    // 2 and 120 s gives 1. A negative time, which a clock above its starting value would produce,
    // still gives 3.
    for (const Case& c : {Case{0, 3}, Case{59.9f, 3}, Case{60, 2}, Case{119.9f, 2}, Case{120, 1}, Case{-30, 3}}) {
        SCOPED_TRACE(c.used);
        EXPECT_EQ(GameplayController::GetStars(c.used), c.stars);
    }
    LevelModel& level = Model(WithSpareMove(), OneTapWin());
    for (const Case& c : {Case{59.9f, 3}, Case{60, 2}, Case{119.9f, 2}, Case{120, 1}}) {
        SCOPED_TRACE(c.used);
        // The forced win leaves the game in the finish state, where another one is ignored, so the
        // map is loaded again for each case.
        LoadAndPlay(level);
        // The time used is taken from the 200 s the map starts with: for 60 s used, 140 s are left
        // and the win gives 2 stars.
        SetRemain(200.0f - c.used);
        controller().DoForceWin();
        ASSERT_FALSE(screens->stars.empty());
        EXPECT_EQ(screens->stars.back(), c.stars);
    }
}

TEST_F(Win, TheSecondMapCompletesTheLevelAndForcedWinsRunOnlyOutsideTheFinishState) {
    LevelModel& level = Model(WithSpareMove(), WithSpareMove());
    LoadAndPlay(level);
    controller().DoLoseGame(GameController_LoseReason::Timeout);
    // A lost game can still be won by force; the lose state does not block it.
    controller().DoForceWin();
    EXPECT_EQ(State(), GameController_State::finish);
    EXPECT_EQ(screens->stars.size(), 1u);
    EXPECT_EQ(screens->hideAlls, 1);
    // Winning the first map does not complete the level. That happens once, at the win of the
    // second map below.
    EXPECT_EQ(levels.completions, 0);
    // The game is already in the finish state, so this call must add neither a star rating nor
    // another hiding of the screens.
    controller().DoForceWin();
    EXPECT_EQ(screens->stars.size(), 1u);
    EXPECT_EQ(screens->hideAlls, 1);

    screens->onContinue();
    ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    EXPECT_EQ(data->curLevelSubNumber(), 2);
    controller().DoForceWin();
    EXPECT_EQ(levels.completions, 1);
    EXPECT_TRUE(level.isCompleted());
    EXPECT_EQ(screens->stars.size(), 2u);
}

TEST_F(Win, ACustomMapPlaysWithoutAModelAndItsContinueDoesNothing) {
    controller().SetCustomLevelText(Platform::JsonText::Write(OneTapWin().Json()));
    controller().DoLoadCustomLevel();
    ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    EXPECT_EQ(data->curLevelName(), "Level 0-0");
    // A custom map gets 180 s, where the maps of a level model get 200 s.
    EXPECT_FLOAT_EQ(data->curRemainGameTime(), 180.0f);
    RunFor(1.0);
    controller().DoForceWin();
    ASSERT_EQ(screens->stars, std::vector<int>{3});
    const std::uint64_t board = controller().boardGeneration();
    // There is no model to take a second map from, so the board generation and the finish state
    // must both stay as they are.
    screens->onContinue();
    RunFor(0.5);
    EXPECT_EQ(controller().boardGeneration(), board);
    EXPECT_EQ(State(), GameController_State::finish);
}

TEST_F(Win, TheWinScreenWaitsForTheEndCameraMoveAndALoadPutsTheCameraBack) {
    Platform::GameObject* pivot = Platform::GameObject::Create("EndCameraPivot");
    auto* endCamera =
        Platform::GameObject::Create("GameEndCameraController")->AddComponent<Pennfold::Gameplay::GameEndCameraController>();
    endCamera->SetCameraRoot(pivot);
    endCamera->SetDefaultPlacement({0, 0, 0}, {0, 0, 0});
    endCamera->SetTargetPlacement({0, -8, 6}, {-10, 0, 0});
    // The move takes 1 s and the win screen waits a further 0.5 s. At 1.4 s the pivot has
    // therefore reached -8 with no stars shown, and at 1.6 s the stars are there.
    endCamera->SetTiming(1.0f, 0.5f, Platform::Ease::Linear);
    controller().SetGameEndCameraController(endCamera);
    LevelModel& level = Model(WithSpareMove(), OneTapWin());
    LoadAndPlay(level);

    controller().DoForceWin();
    RunFor(1.4);
    EXPECT_TRUE(screens->stars.empty());
    EXPECT_NEAR(pivot->GetTransform().LocalPosition().y, -8.0f, 1e-3f);
    RunFor(0.2);
    EXPECT_EQ(screens->stars.size(), 1u);

    controller().DoForceWin();
    controller().DoReplay();
    // Longer than the 1.5 s of the camera sequence, so a win screen still pending from before the
    // replay would have shown up as a second rating.
    RunFor(2.0);
    EXPECT_EQ(screens->stars.size(), 1u);
    EXPECT_NEAR(pivot->GetTransform().LocalPosition().y, 0.0f, 1e-6f);
}

TEST_F(Win, ReplaysNeedAModelOrAMap) {
    // No level is loaded in this test. Both replays must return with a message of their own: one
    // needs the level model, the other the map last played.
    Platform::LogCapture log;
    controller().DoReplay();
    controller().DoReplayCurSubLevel();
    EXPECT_TRUE(log.Contains("[GameplayController] DoReplay | _curLevelModel == null"));
    EXPECT_TRUE(log.Contains("[GameplayController] DoReplay | _curLevelData == null"));
}

namespace {

// Records the chest checks and continues only when the test says so.
class HeldChest : public Pennfold::ModuleChest::ChestManager {
public:
    std::vector<std::int32_t> checked;
    std::function<void()> pending;
    void CheckChest(std::int32_t levelCompleted, std::function<void()> onCompleted) override {
        checked.push_back(levelCompleted);
        // The continuation is kept and not called, so a test can look at the state between the
        // check and what follows it.
        pending = std::move(onCompleted);
    }
};

class RecordingTutorial : public Pennfold::ModuleTutorial::TutorialManager {
public:
    std::vector<std::int32_t> levels;
    Platform::Task<void> DoTutorialLevel(std::int32_t level) override {
        levels.push_back(level);
        // The task finishes without waiting for a frame, so the tutorial adds no time to the load
        // that runs it.
        co_return;
    }
};

} // namespace

class Continue : public LevelFlowFixture {};

TEST_F(Continue, TheChestIsCheckedAfterTheSecondMapOnly) {
    auto* chest = Platform::GameObject::Create("ChestManager")->AddComponent<HeldChest>();
    data->SetChestManager(chest);
    LoadAndPlay(Model(WithSpareMove(), WithSpareMove()));
    controller().DoForceWin();
    screens->onContinue();
    // Continuing from the first map leads to the second map directly, without a chest check.
    EXPECT_TRUE(chest->checked.empty());
    ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    EXPECT_EQ(data->curLevelSubNumber(), 2);

    controller().DoForceWin();
    screens->onContinue();
    EXPECT_EQ(chest->checked, std::vector<std::int32_t>{1});
    // Calling an empty std::function throws, so the test stops here if no continuation was handed
    // over.
    ASSERT_TRUE(chest->pending);
    // Without a level manager there is no next level: the continuation does nothing more.
    chest->pending();
    RunFor(0.5);
    EXPECT_EQ(State(), GameController_State::finish);
}

TEST_F(Continue, TheLevelTutorialRunsAfterEachMapLoadUntilTheLevelIsCompleted) {
    auto* tutorial = Platform::GameObject::Create("TutorialManager")->AddComponent<RecordingTutorial>();
    tutorials->SetTutorialManager(tutorial);
    LoadAndPlay(Model(WithSpareMove(), WithSpareMove()));
    EXPECT_EQ(tutorial->levels, std::vector<std::int32_t>{1});
    controller().DoForceWin();
    screens->onContinue();
    ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    // Both maps pass the same level number, 1, so the tutorial has to tell them apart by other
    // means if it needs to.
    EXPECT_EQ(tutorial->levels, (std::vector<std::int32_t>{1, 1}));

    controller().DoForceWin();
    ASSERT_TRUE(levels.completed);
    // The level is completed now, so this replay loads a map without a tutorial call and the count
    // stays at 2.
    controller().DoReplay();
    ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    EXPECT_EQ(tutorial->levels.size(), 2u);
}

} // namespace LevelFlowUnit
