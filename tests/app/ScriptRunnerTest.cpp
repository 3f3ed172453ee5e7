// Scripted sessions run in-process against the real game (start-up, home, Play) and against a
// simulated board seen through a camera (board taps).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/script/ScriptRunner.h"
#include "app/script/SessionScript.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/simulator/BoardSimulator.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/io/JsonText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/world/Camera.h"
#include "tests/gameplay/rules/RulesTestSupport.h"
#include "shell/screens/UIHome.h"
#include "tests/shell/app/GameManagerFixture.h"

using namespace Pennfold::App;

namespace {

// A script that does not parse is recorded with EXPECT, since ASSERT cannot be used in a function
// that returns a value; the test then goes on with whatever the result holds.
SessionScript Parsed(const std::string& text) {
    Platform::ValueResult<SessionScript> parsed = SessionScript::Parse(text);
    EXPECT_TRUE(parsed.ok) << parsed.message;
    return parsed.value;
}

// The real game on a device clock, in a clean world and data folder; each test starts at home.
class GameScript : public GameManagerTest::GameManagerFixture {
protected:
    // The runner has to exist before Start, or the start-up log lines that the tests look for with
    // expect-log would be missed. A fatal failure here makes GoogleTest skip the test body, while
    // TearDown still runs.
    void SetUp() override {
        GameManagerFixture::SetUp();
        // One runner for the whole test, listening to the log from before the first scene.
        ScriptRunnerHooks hooks;
        // The limit is read on each call, so a test can lower it after start-up. With 10 left, ten
        // calls step a frame and the eleventh gives false without touching the backend, which
        // tells the runner that the run is over.
        hooks.stepFrame = [this] { return frameLimit-- > 0 && backend.Step(); };
        hooks.output = [this](const std::string& line) { output.push_back(line); };
        // The path is noted before the answer is chosen, so a refused screenshot is listed too. No
        // file is written: "fail.png" is the one path that fails, which lets a test see how the
        // runner passes on the hook's message.
        hooks.screenshot = [this](const std::string& path) {
            screenshots.push_back(path);
            return path == "fail.png" ? Platform::Result::Failure("fail.png: cannot write") : Platform::Result::Success();
        };
        runner = std::make_unique<ScriptRunner>(std::move(hooks));
        PennfoldGame::Options options;
        options.timeServiceSettings = TimeServiceSettings{};
        options.timeServiceSettings->address.clear();
        Start(std::move(options));
        ASSERT_TRUE(Run("wait-screen UIHome 20").ok) << "the game did not reach home";
    }
    // The runner goes first, while the game it was driving still stands. Left to the member
    // destructors, it would outlive the base fixture's clean-up.
    void TearDown() override {
        runner.reset();
        GameManagerFixture::TearDown();
    }

    // Scripts run one after another on the same runner and the same game, so shown screens and the
    // expect-log position carry over from one call to the next. Line numbers start again at 1 for
    // each text.
    ScriptOutcome Run(const std::string& text) { return runner->Run(Parsed(text)); }

    Platform::HeadlessBackend backend;
    // A budget for the whole test, not for one script: the wait for home in SetUp already draws on
    // it.
    long frameLimit = 100000;
    std::vector<std::string> output;
    std::vector<std::string> screenshots;
    std::unique_ptr<ScriptRunner> runner;
};

TEST_F(GameScript, ReachesHomeAndDumpsTheGame) {
    // The DoInit line was logged during start-up, before this script began. It is still found
    // because the runner was already listening and no earlier expect-log had moved past it.
    ScriptOutcome outcome = Run("expect-screen UIHome\n"
                                "expect-log [GameManager]DoInit|_gameInitializer.isInitialized\n"
                                "expect-state none\n"
                                "dump\n"
                                "screenshot home.png\n");
    ASSERT_TRUE(outcome.ok) << outcome.Describe();
    EXPECT_EQ(outcome.ExitCode(), 0);
    EXPECT_EQ(screenshots, std::vector<std::string>{"home.png"});
    // One entry for five script lines: the dump alone writes to the output hook, and the
    // screenshot goes through its own.
    ASSERT_EQ(output.size(), 1u);
    Platform::ValueResult<Platform::JsonValue> dump = Platform::JsonText::Parse(output[0]);
    ASSERT_TRUE(dump.ok) << output[0];
    EXPECT_EQ(dump.value["screens"], Platform::JsonValue::array({"UIHome"})) << output[0];
    EXPECT_EQ(dump.value["state"], "none");
    EXPECT_EQ(dump.value["level"], 0);
    EXPECT_EQ(dump.value["subLevel"], 0);
    EXPECT_TRUE(dump.value["remainingTime"].is_number()) << output[0];
    // The coin and help services are up by home: their values are there.
    EXPECT_TRUE(dump.value["coins"].is_number_integer()) << output[0];
    // This stops the test early because the loop below is only meaningful over an object of help
    // names and counts.
    ASSERT_TRUE(dump.value["helps"].is_object()) << output[0];
    EXPECT_TRUE(dump.value["helps"].contains("undo")) << output[0];
    for (const auto& [help, count] : dump.value["helps"].items()) {
        EXPECT_TRUE(count.is_number_integer()) << help;
    }
}

TEST_F(GameScript, PlayIsTappedThroughTheInterfaceAndLoadsTheGameplayScene) {
    // No wait stands between the tap and the last line, so the loading screen must already be up
    // once the tap is done. The text after expect-log runs to the end of the line, spaces
    // included.
    ScriptOutcome outcome = Run("tap UIHome/BtnPlay\n"
                                "expect-log [General] [GameManager]DoPlay\n"
                                "expect-screen UILoading\n");
    ASSERT_TRUE(outcome.ok) << outcome.Describe();
    EXPECT_FALSE(Shown(GUIName::UIHomeHandler));
    // The script ends with the scene change still under way, so the test keeps stepping until it
    // is over before reading the active scene's name; 600 bounds the wait.
    ASSERT_TRUE(StepUntil([this] { return !game->IsChangingScene(); }, 600));
    EXPECT_EQ(Platform::SceneManager::ActiveSceneName(), "GamePlay");
}

// Each script's second line fails: the outcome names it, and nothing after it runs.
TEST_F(GameScript, TheFirstLineThatDoesNotHoldIsNamed) {
    // The message is a fragment looked for anywhere in the outcome's message, so it may leave out
    // what comes before it, as "/Title is not a button..." does.
    struct Case {
        std::string line;
        std::string message;
    };
    const std::vector<Case> cases{
        {"expect-screen UIGameWin", "UIGameWin is not shown (shown: UIHome)"},
        {"expect-state playing", "the state is none"},
        {"expect-log no such line anywhere", "no log line containing 'no such line anywhere' since the last expect-log"},
        {"wait-screen UIGameWin 0.5", "UIGameWin was not shown within 0.5 s (shown: UIHome)"},
        {"tap UIGameWin/Panel/BtnContinue", "UIGameWin is not shown (shown: UIHome)"},
        {"tap UIHome/BtnMissing", "no object 'BtnMissing' under UIHome"},
        {"tap UIHome/Title", "/Title is not a button, toggle, drop-down or text field"},
        {"tap-cell 0 0", "there is no board"},
        {"screenshot fail.png", "fail.png: cannot write"},
    };
    // All cases share one game. The expect-screen that opens each script therefore also checks
    // that the failing line before it left home on show and the runner usable.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        output.clear();
        ScriptOutcome outcome = Run("expect-screen UIHome\n" + c.line + "\ndump\n");
        ASSERT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.ExitCode(), 1);
        EXPECT_EQ(outcome.line, 2);
        EXPECT_EQ(outcome.text, c.line);
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
        // The form is line number, script line, message: for the board case it begins "2: tap-cell
        // 0 0: " and goes on with the reason.
        EXPECT_EQ(outcome.Describe(), "2: " + c.line + ": " + outcome.message);
        EXPECT_TRUE(output.empty());
    }
    EXPECT_TRUE(Shown(GUIName::UIHomeHandler));
}

// A tap takes the player's road: a popup over home takes it, and a button switched off is not
// tapped at all.
TEST_F(GameScript, ATapReachesOnlyWhatAPlayerCouldTap) {
    int okClicked = 0;
    GUIManager::instance()->ShowPopupDialog1Button("Title", "Text", [&okClicked] { ++okClicked; });
    // The refused tap leaves the popup open, and the next script relies on that to press its OK
    // button.
    ScriptOutcome covered = Run("wait-screen UIPopupDialog 5\ntap UIHome/BtnPlay\n");
    ASSERT_FALSE(covered.ok);
    EXPECT_EQ(covered.line, 2);
    EXPECT_NE(covered.message.find("is covered at"), std::string::npos) << covered.message;
    EXPECT_NE(covered.message.find("UIPopupDialog"), std::string::npos) << covered.message;

    // The one-second wait gives the popup time to close before the test checks that it is gone.
    ScriptOutcome closed = Run("tap UIPopupDialog/Panel/BtnOK\nwait 1\nexpect-screen UIHome\n");
    ASSERT_TRUE(closed.ok) << closed.Describe();
    EXPECT_EQ(okClicked, 1);
    EXPECT_FALSE(Shown(GUIName::UIPopupDialogHandler));

    auto* home = GUIManager::instance()->GetGUI<UIHome>(GUIName::UIHomeHandler);
    ASSERT_NE(home, nullptr);
    // The popup is closed by now, so nothing covers home and the tap can only be refused for the
    // button's own state.
    home->GetGameObject().Find("BtnSettings")->GetComponent<Platform::Button>()->SetInteractable(false);
    ScriptOutcome off = Run("tap UIHome/BtnSettings\n");
    ASSERT_FALSE(off.ok);
    EXPECT_NE(off.message.find("is not interactable"), std::string::npos) << off.message;
    EXPECT_FALSE(Shown(GUIName::UISettingsHandler));
}

// The dump lists each shown screen's controls by the paths tap takes; a toggle is tapped like a
// button and shows its new state.
TEST_F(GameScript, DumpListsTheControlsTapTakesAndTheTogglesStates) {
    auto* home = GUIManager::instance()->GetGUI<UIHome>(GUIName::UIHomeHandler);
    ASSERT_NE(home, nullptr);
    Platform::GameObject* sound = Platform::GameObject::Create("Sound", &home->GetGameObject());
    auto* rect = sound->AddComponent<Platform::RectTransform>();
    rect->SetSizeDelta({200, 100});
    rect->SetAnchoredPosition({0, 900});
    sound->AddComponent<Platform::Image>();
    // The toggle starts from a known off state, so the second dump can show true only if the tap
    // between the two dumps switched it.
    sound->AddComponent<Platform::Toggle>()->SetIsOn(false);
    // Switched off: a tap would not take it, so it is not listed.
    home->GetGameObject().Find("BtnShop")->GetComponent<Platform::Button>()->SetInteractable(false);

    ScriptOutcome outcome = Run("dump\ntap UIHome/Sound\ndump\n");
    ASSERT_TRUE(outcome.ok) << outcome.Describe();
    ASSERT_EQ(output.size(), 2u);
    Platform::JsonValue before = Platform::JsonText::Parse(output[0]).value;
    // The debug tool's opener is on home too, invisible but tappable.
    EXPECT_EQ(before["buttons"],
              Platform::JsonText::Parse(
                  R"({"UIHome": ["BtnPlay", "BtnSettings", "GMCombo/Btn1", "GMCombo/Btn2", "GMCombo/Btn3", "GMCombo/Btn4"]})")
                  .value)
        << output[0];
    // Toggles are kept apart from the buttons, with their state as the value. Paths leave out the
    // screen's name: "Sound" under "UIHome" is tapped as "UIHome/Sound".
    EXPECT_EQ(before["toggles"], Platform::JsonText::Parse(R"({"UIHome": {"Sound": false}})").value) << output[0];
    EXPECT_EQ(Platform::JsonText::Parse(output[1]).value["toggles"]["UIHome"]["Sound"], true) << output[1];

    // With a popup over home, both screens' controls are listed, each under its own name.
    output.clear();
    GUIManager::instance()->ShowPopupDialog1Button("Title", "Text", nullptr);
    ASSERT_TRUE(Run("wait-screen UIPopupDialog 5\ndump\n").ok);
    ASSERT_EQ(output.size(), 1u);
    EXPECT_EQ(Platform::JsonText::Parse(output[0]).value["buttons"]["UIPopupDialog"],
              Platform::JsonValue::array({"Panel/BtnOK"}))
        << output[0];
}

TEST_F(GameScript, HomeOpensSettingsAndShopAboveItself) {
    // Home stays on show under both screens, unlike after Play. The wait after BtnClose lets the
    // settings go, as they could otherwise still cover BtnShop.
    ScriptOutcome outcome = Run("tap UIHome/BtnSettings\nwait-screen UISettings 5\nexpect-screen UIHome\n"
                                "tap UISettings/Panel/BtnClose\nwait 1\n"
                                "tap UIHome/BtnShop\nwait-screen UIShop 5\nexpect-screen UIHome\n");
    ASSERT_TRUE(outcome.ok) << outcome.Describe();
}

TEST_F(GameScript, WaitsCountGameTimeAndExpectLogLooksSinceTheLastOne) {
    const double before = Platform::Time::TimeSinceStart();
    ScriptOutcome outcome = Run("wait 2\nwait 0\n");
    ASSERT_TRUE(outcome.ok) << outcome.Describe();
    // The small tolerance allows for rounding in the summed frame times.
    EXPECT_GE(Platform::Time::TimeSinceStart() - before, 2 - 1e-6);
    // A wait ends on the first frame that reaches its time, so "wait 2" overruns by less than one
    // frame. That leaves no room for "wait 0" to spend a frame of its own.
    EXPECT_LT(Platform::Time::TimeSinceStart() - before, 2 + backend.FrameSeconds());

    ScriptOutcome twice = Run("expect-log [GameManager]DoInit\nexpect-log [GameManager]DoInit\n");
    ASSERT_FALSE(twice.ok);
    EXPECT_EQ(twice.line, 2);
}

TEST_F(GameScript, TheBackKeyReachesTheNextFrame) {
    int seen = 0;
    // The handler counts the frames that see the key go down. The script steps many frames, so a
    // count of 1 means the press arrived, as Escape, and was not repeated.
    int watcher = Platform::FrameLoop::AddHandler(Platform::FramePhase::Update, [&seen] {
        seen += Platform::Input::GetKeyDown(Platform::KeyCode::Escape) ? 1 : 0;
    });
    ScriptOutcome outcome = Run("key back\nwait 0.5\n");
    // Removed before the assertions: a failed ASSERT returns at once, and a handler left behind
    // would write to a local variable that no longer exists.
    Platform::FrameLoop::RemoveHandler(watcher);
    ASSERT_TRUE(outcome.ok) << outcome.Describe();
    EXPECT_EQ(seen, 1);
}

TEST_F(GameScript, ARunThatEndsFailsTheLineThatWasWaiting) {
    frameLimit = 10;
    ScriptOutcome outcome = Run("expect-screen UIHome\nwait 100\ndump\n");
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, 2);
    EXPECT_NE(outcome.message.find("the run ended before this line held"), std::string::npos) << outcome.message;
    EXPECT_TRUE(output.empty());
}

// A simulated board seen from above by the main camera: tap-cell presses where the cell's item
// is on the screen, and the board's own tap handling takes it.
class BoardScript : public ::testing::Test {
protected:
    // The order matters: the cow can be looked up only once the board is built, and the camera is
    // placed from the cow's position.
    void SetUp() override {
        ASSERT_TRUE(session.Start().ok);
        using namespace RulesTest;
        const Board board = Board(5, 6).Parked().Item(1, 1, Id::Cow(Id::Up, 2)).Fence(1, 5).Item(3, 2, Id::FoodPig);
        ASSERT_TRUE(session.Build(board.Json()).ok);
        Platform::Screen::SetSize(1080, 2340);
        cow = AnimalAt(1, 1);
        ASSERT_NE(cow, nullptr);
        Platform::Vector3 centre = cow->GetTransform().Position();
        Platform::GameObject* cameraObject = Platform::GameObject::Create("Camera");
        // The camera shares the cow's x and z and looks straight down, so the cow's position falls
        // in the middle of the screen, at about (540, 1170) on 1080 x 2340.
        cameraObject->GetTransform().SetPosition({centre.x, 20, centre.z});
        cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
        camera = cameraObject->AddComponent<Platform::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(8);
        camera->SetIsMain(true);
    }

    // Goes by the animal's current cell, skips empty entries in the list and gives nullptr when no
    // animal is there. The raw pointer does not keep the animal alive.
    Pennfold::Gameplay::MapItem_Animal* AnimalAt(int x, int y) const {
        for (const auto& animal : session.generator().mapItem_Animals()) {
            if (animal && animal->curMatrixPosition().x() == x && animal->curMatrixPosition().y() == y) {
                return animal.Get();
            }
        }
        return nullptr;
    }

    // Each call makes a new runner, so nothing a runner remembers carries over between scripts;
    // the board does.
    ScriptOutcome Run(const std::string& text) {
        ScriptRunnerHooks hooks;
        // This hook does not end the run, so a script stops only by finishing or by a line that
        // fails. Frames have the simulator's own length, which keeps the board's timing the same
        // on each run.
        hooks.stepFrame = [] {
            Platform::FrameLoop::Step(Pennfold::Gameplay::BoardSimulator::FrameSeconds);
            return true;
        };
        ScriptRunner runner(std::move(hooks));
        return runner.Run(Parsed(text));
    }

    // Declared before the session, so it is created first and destroyed last, and is there for the
    // session's whole life.
    Platform::LogCapture quiet;
    Pennfold::Gameplay::BoardSimulator::Session session;
    // Looked up once in SetUp; it follows the animal itself, not the cell, so the tests can read
    // where the cow went after a move.
    Pennfold::Gameplay::MapItem_Animal* cow = nullptr;
    Platform::Camera* camera = nullptr;
};

TEST_F(BoardScript, ATappedCellMovesTheAnimalOnIt) {
    // The state is checked straight after the tap, while the animal is still on its way, and again
    // once five seconds have let the move finish.
    ScriptOutcome outcome = Run("expect-state playing\ntap-cell 1 1\nexpect-state waitForAnimal\nwait 5\n"
                                "expect-state playing\n");
    ASSERT_TRUE(outcome.ok) << outcome.Describe();
    // The cow goes up its column from y = 1 and stops at y = 4, the last cell before the fence on
    // (1, 5).
    EXPECT_EQ(cow->curMatrixPosition(), Tovrik::AdvancedMatrix::AdvancedMatrixVector(1, 4, 0));
}

TEST_F(BoardScript, CellsWithoutATapTargetOrOutOfSightFail) {
    // Here the message is compared whole. On a board of 5 x 6 cells x runs from 0 to 4 and y from
    // 0 to 5, so (5, 0) is just outside, while (2, 2) is inside but empty.
    struct Case {
        std::string line;
        std::string message;
    };
    const std::vector<Case> cases{
        {"tap-cell 2 2", "no animal, UFO booster, food or key on cell (2, 2)"},
        {"tap-cell 5 0", "cell (5, 0) is outside the board of 5 x 6 cells"},
        {"tap-cell 0 9", "cell (0, 9) is outside the board of 5 x 6 cells"},
    };
    for (const Case& c : cases) {
        ScriptOutcome outcome = Run(c.line);
        ASSERT_FALSE(outcome.ok) << c.line;
        EXPECT_EQ(outcome.message, c.message);
    }

    // Switched off rather than destroyed, because the covered tap below needs it again: without a
    // main camera that tap would fail for this reason and not for the veil.
    camera->GetGameObject().SetActive(false);
    ScriptOutcome noCamera = Run("tap-cell 1 1");
    ASSERT_FALSE(noCamera.ok);
    EXPECT_EQ(noCamera.message, "there is no main camera to see the board");
    camera->GetGameObject().SetActive(true);

    // An interface over the board takes the tap, as it would a player's.
    Platform::GameObject* overlay = Platform::GameObject::Create("Overlay");
    overlay->AddComponent<Platform::Canvas>();
    Platform::GameObject* veil = Platform::GameObject::Create("Veil", overlay);
    auto* rect = veil->AddComponent<Platform::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the veil over its whole parent,
    // so it covers the cell wherever that falls on the screen.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // A plain image is enough to take the tap; the veil needs no button.
    veil->AddComponent<Platform::Image>();
    ScriptOutcome covered = Run("tap-cell 1 1");
    ASSERT_FALSE(covered.ok);
    EXPECT_NE(covered.message.find("cell (1, 1) is covered at"), std::string::npos) << covered.message;
    EXPECT_NE(covered.message.find("Overlay/Veil"), std::string::npos) << covered.message;
    // Still on its first cell: none of the refused taps reached the board.
    EXPECT_EQ(cow->curMatrixPosition(), Tovrik::AdvancedMatrix::AdvancedMatrixVector(1, 1, 0));
}

} // namespace
