/*
 * Runs the level flow without a real interface, level list or clock. The fixture starts a board
 * session, wires its controller to screens that record what they are told and builds a level model
 * over a fake level manager. Tests load that model, step frames by hand, and then read the
 * recorded values or call the stored callbacks as a player's button press would. Time passes only
 * through RunUntil and RunFor, or through the session's own stepping.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LevelBoards.h"
#include "gameplay/level/ILevelManager.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/level/LevelModel.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/rules/ILevelFlowScreens.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/undo/LERecorder.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/io/JsonText.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"

namespace LevelFlowUnit {

using Pennfold::Gameplay::GameController_LoseReason;
using Pennfold::Gameplay::GameController_State;
using Pennfold::Gameplay::GameplayController;
using Pennfold::ModuleHelp::HelpType;
using Pennfold::ModuleLevel::LevelModel;
using RulesTest::Board;
namespace Id = RulesTest::Id;

// The length of one simulated frame in seconds, shared with the board simulator so that both
// advance time alike.
inline constexpr double Frame = Pennfold::Gameplay::BoardSimulator::FrameSeconds;

// The screens as the level flow drives them, recorded.
class RecordingScreens : public Pennfold::Gameplay::ILevelFlowScreens {
public:
    // Kept but not called here; a test calls it to read the loading progress at a moment of its
    // choice.
    std::function<float()> getProgress;
    bool loadingShown = false;
    bool gamePlayShown = false;
    bool warning = false;
    std::vector<float> spikes;
    // Empty until the flow first sets the buttons, which lets a test tell "never set" from "all
    // off". The order is undo, freeze, ufo.
    std::optional<std::vector<bool>> helpButtons;
    int hideAlls = 0;
    std::vector<int> stars;
    // The callbacks hold the latest one given, while the lists beside them keep every call in
    // order.
    std::function<void()> onContinue;
    std::vector<GameController_LoseReason> revives;
    std::function<void()> onReviveSucceed;
    std::function<void()> onReplay;
    std::vector<int> levelsNotLoaded;

    void TakeLoading(std::function<float()> progress) override {
        getProgress = std::move(progress);
        loadingShown = true;
    }
    void HideLoading() override { loadingShown = false; }
    void ShowGamePlay() override { gamePlayShown = true; }
    // The one answer the flow gets back from these screens. It follows ShowGamePlay and HideAll,
    // so the flow sees a consistent picture.
    bool HasGamePlay() const override { return gamePlayShown; }
    void ShowDifficultySpike(float seconds) override { spikes.push_back(seconds); }
    void SetActiveWarning(bool value) override { warning = value; }
    void SetHelpButtonsActive(bool undo, bool freeze, bool ufo) override { helpButtons = {undo, freeze, ufo}; }
    void ShowLevelNotLoaded(int levelNumber) override { levelsNotLoaded.push_back(levelNumber); }
    // Clears only the two shown flags. The warning, the help buttons and the recorded lists stay
    // as they were.
    void HideAll() override {
        ++hideAlls;
        gamePlayShown = false;
        loadingShown = false;
    }
    void ShowGameWin(int count, std::function<void()> onBtnContinueClicked) override {
        stars.push_back(count);
        onContinue = std::move(onBtnContinueClicked);
    }
    // Records the reason and keeps both ways out of the popup. Nothing goes on until the test
    // calls one of them.
    void ShowPopupRevive(GameController_LoseReason loseReason, std::function<void()> succeed,
                         std::function<void()> replay) override {
        revives.push_back(loseReason);
        onReviveSucceed = std::move(succeed);
        onReplay = std::move(replay);
    }
};

// A level list of one level for a LevelModel: its sheet row, its two map texts (present at once,
// or only after a download that takes a frame) and its saved completion.
class FakeLevelManager : public Pennfold::ModuleLevel::ILevelManager {
public:
    // Handed out by address, so a test that changes a value here changes what the model reads
    // next.
    Pennfold::ModuleLevel::LevelRemoteConfig row;
    // Every request gets this same object, so a download that fills it is seen through pointers
    // given out earlier.
    std::shared_ptr<Pennfold::ModuleLevel::LevelDataPair> pair = std::make_shared<Pennfold::ModuleLevel::LevelDataPair>();
    std::string downloadedMap1;
    std::string downloadedMap2;
    bool completed = false;
    int completions = 0;
    int downloads = 0;

    const Pennfold::ModuleLevel::LevelRemoteConfig* GetLevelModelConfig(const LevelModel&) override { return &row; }
    std::shared_ptr<const Pennfold::ModuleLevel::LevelDataPair> GetLevelDataPair(const LevelModel&) override {
        return pair;
    }
    const Pennfold::ModuleLevel::LevelSaveData* GetLevelSaveData(const LevelModel&, bool) override {
        // The save is brought up to date from the flag on each request. It is one object, so an
        // earlier pointer also shows the new value.
        _save.SetIsCompleted(completed);
        return &_save;
    }
    void SetIsCompleted(const LevelModel&, bool value) override {
        completed = value;
        // Counts every call, including one that sets the value to false or repeats it, so a double
        // completion shows up.
        ++completions;
    }
    Platform::Task<bool> DoDownloadLevelDataPair(LevelModel&) override {
        ++downloads;
        // The count rises before this wait and the texts arrive after it, so the flow has to cope
        // with a download that is not ready in the same frame.
        co_await Platform::Tasks::NextFrame();
        pair->SetLevelMapDataJson1(downloadedMap1);
        pair->SetLevelMapDataJson2(downloadedMap2);
        // Reports success whatever the two texts hold; a test of bad content puts it in the
        // download fields.
        co_return true;
    }

private:
    Pennfold::ModuleLevel::LevelSaveData _save{0};
};

// A board session (item catalogue, map generator, controller) with the level flow wired to
// recording screens and started (DoInit), and one level model of the test's own.
class LevelFlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Start().ok);
        data = session.runtimeData();
        // Screens and tutorial data are connected before DoInit, so they are in place when the
        // flow starts.
        controller().SetScreens(screens);
        controller().SetTutorialRuntimeData(tutorials);
        Platform::Task<void> init = controller().DoInit();
        // The initialisation is a task that may need several frames, so frames are stepped until
        // it completes.
        RunUntil([&init] { return init.IsCompleted(); });
        ASSERT_TRUE(controller().isInitialized());
        // Tests count on these numbers: a freeze, for example, is expected to last the 10 seconds
        // set here.
        levels.row.timeInSeconds = 200;
        levels.row.reviveBonusTime = 30;
        levels.row.helpBonusTime = 15;
        levels.row.helpFreezeTime = 10;
    }
    // The undo stack is static and outlives the session. Clearing it here, before the members are
    // destroyed, keeps steps of this board from reaching the next test.
    void TearDown() override { Pennfold::Gameplay::LERecorder::ClearAll(); }

    GameplayController& controller() { return session.controller(); }
    GameController_State State() const { return data->curGameControllerState(); }

    // The model of the fake level list, with its maps present (or downloaded first).
    LevelModel& Model(const Board& map1, const Board& map2, bool downloaded = false) {
        std::string text1 = Platform::JsonText::Write(map1.Json());
        std::string text2 = Platform::JsonText::Write(map2.Json());
        // For a download the pair is blanked and the texts wait in the fake's fields until
        // DoDownloadLevelDataPair copies them over.
        if (downloaded) {
            levels.downloadedMap1 = text1;
            levels.downloadedMap2 = text2;
            levels.pair->SetLevelMapDataJson1({});
            levels.pair->SetLevelMapDataJson2({});
        } else {
            levels.pair->SetLevelMapDataJson1(text1);
            levels.pair->SetLevelMapDataJson2(text2);
        }
        // Replaces the former model, so a reference returned by an earlier call is no longer
        // valid.
        model = std::make_unique<LevelModel>(&levels, 0);
        return *model;
    }
    // Loads the model's first map and plays it.
    void LoadAndPlay(LevelModel& levelModel) {
        // The task is not awaited: the frames stepped on the next line carry it forward until play
        // begins.
        controller().DoLoadLevelModel(&levelModel).Forget();
        ASSERT_TRUE(RunUntil([this] { return State() == GameController_State::playing; }));
    }

    static bool RunUntil(const std::function<bool()>& done, int frames = 1000) {
        // The condition is tested before each step, so nothing runs if it already holds. The frame
        // limit turns a condition that never comes true into a false result and not an endless
        // loop.
        for (int i = 0; i < frames && !done(); ++i) {
            Platform::FrameLoop::Step(Frame);
        }
        return done();
    }
    static void RunFor(double seconds) {
        // Part of a frame counts as a whole one. The small margin absorbs rounding in the sum:
        // with steps of 0.25, one second takes four steps, and a sum just short of 1 does not add
        // a fifth.
        for (double t = 0; t < seconds - 1e-9; t += Frame) {
            Platform::FrameLoop::Step(Frame);
        }
    }
    // The guarded setters accept the registered controller only: tests write through it.
    void SetRemain(float seconds) { data->SetCurRemainGameTime(&controller(), seconds); }
    // Writes the state alone, without the work that DoPause or DoPlay would do around it.
    void SetState(GameController_State state) { data->SetCurGameControllerState(&controller(), state); }

    static Board OneTapWin() { return RulesTest::OneTapWin(); }
    static Board WithSpareMove() { return RulesTest::OneTapWinWithSpareMove(); }

    // Members are destroyed in reverse order, so the session goes last and the model goes before
    // the level manager it points to.
    Pennfold::Gameplay::BoardSimulator::Session session;
    std::shared_ptr<Pennfold::Gameplay::GameControllerRuntimeData> data;
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
    std::shared_ptr<Pennfold::ModuleTutorial::TutorialRuntimeData> tutorials =
        std::make_shared<Pennfold::ModuleTutorial::TutorialRuntimeData>();
    FakeLevelManager levels;
    std::unique_ptr<LevelModel> model;
};

} // namespace LevelFlowUnit
