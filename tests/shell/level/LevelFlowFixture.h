/*
 * Plays levels in the real game without a display, for tests that follow a level from home to its
 * end. A test describes its levels as boards and times, which become the level databases in the
 * start options; the game then starts, reaches home and loads the gameplay scene. From there the
 * helpers find animals, send taps, step frames and read the game's state through the shared
 * assets. Those assets exist only after a start, so StartToHome, or Start itself, has to come
 * before the other helpers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameplay/generator/MapGenerator.h"
#include "gameplay/level/LevelConfigDatabase.h"
#include "gameplay/level/LevelContentDatabase.h"
#include "gameplay/manager/LevelManager.h"
#include "gameplay/manager/LevelModelRuntimeData.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyModel.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "shell/screens/UIGamePlay.h"
#include "tests/gameplay/rules/LevelBoards.h"
#include "tests/shell/app/GameManagerFixture.h"

namespace LevelFlowTest {

using namespace Platform;
using namespace GameManagerTest;
using Pennfold::Gameplay::GameController_State;
using Pennfold::Gameplay::GameplayController;
using Pennfold::ModuleHelp::HelpType;
using RulesTest::Board;
using RulesTest::OneTapWin;
using RulesTest::OneTapWinWithSpareMove;
namespace Id = RulesTest::Id;

// Counts the level flow's analytics events by name.
class CountingAnalytics : public Pennfold::ModuleAnalytic::AnalyticHelper {
public:
    // Kept in the order sent, so tests can check the sequence as well as the number of events.
    std::vector<std::string> events;

    void Log_session_start() override { events.push_back("session_start"); }
    void Log_session_end() override { events.push_back("session_end"); }
    void Log_level_start(std::int32_t level, std::int32_t sub) override { Add("level_start", level, sub); }
    void Log_level_win(std::int32_t level, std::int32_t sub) override { Add("level_win", level, sub); }
    void Log_level_fail(std::int32_t level, std::int32_t sub) override { Add("level_fail", level, sub); }
    void Log_use_rechallenge(std::int32_t level, std::int32_t sub) override { Add("use_rechallenge", level, sub); }
    void Log_use_undo(std::int32_t level, std::int32_t sub) override { Add("use_undo", level, sub); }
    void Log_use_freeze(std::int32_t level, std::int32_t sub) override { Add("use_freeze", level, sub); }
    void Log_use_ufo(std::int32_t level, std::int32_t sub) override { Add("use_ufo", level, sub); }

private:
    // Joins the event with its level and map: "use_undo" with 1 and 2 is kept as "use_undo 1-2".
    // Session events have no such suffix.
    void Add(const char* name, std::int32_t level, std::int32_t sub) {
        events.push_back(std::string(name) + " " + std::to_string(level) + "-" + std::to_string(sub));
    }
};

// One level of the test's own: its clock, revive bonus and two maps.
struct TestLevel {
    // Tests fill this struct by position, as in {100, 30, map1, map2}, so the order of the fields
    // matters to them.
    int timeInSeconds = 100;
    int reviveBonusTime = 30;
    Board map1;
    Board map2;
};

// The real game headless - first scene, start-up, home - with the default module services on a
// level list of the test's own (or the shipped levels), then the gameplay scene from home.
class LevelFlowFixture : public GameManagerFixture {
protected:
    void TearDown() override {
        // The component belongs to an object in the world, which the base class resets, so the
        // pointer is dropped first.
        analytics = nullptr;
        GameManagerFixture::TearDown();
    }

    static PennfoldGame::Options OptionsFor(const std::vector<TestLevel>& levels) {
        PennfoldGame::Options options;
        options.timeServiceSettings = TimeServiceSettings{};
        options.timeServiceSettings->address.clear();
        // An empty list sets no databases, which leaves the game on its shipped levels.
        if (levels.empty()) {
            return options;
        }
        std::vector<Pennfold::ModuleLevel::LevelRemoteConfig> rows;
        std::vector<Pennfold::ModuleLevel::LevelDataPair> maps;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            Pennfold::ModuleLevel::LevelRemoteConfig row;
            // IDs count from 1 while the list counts from 0. Rows and maps are filled in the same
            // pass, so entry i of both describes the same level.
            row.ID = static_cast<int>(i) + 1;
            row.timeInSeconds = levels[i].timeInSeconds;
            row.reviveBonusTime = levels[i].reviveBonusTime;
            // From here on the values are the same for every level. The two maps of a level get
            // different camera values, so a test can tell which map's camera is in use.
            row.helpBonusTime = 15;
            row.helpFreezeTime = 10;
            row.camX1 = 1.5f;
            row.camZ1 = 2.5f;
            row.camSize1 = 50;
            row.camX2 = -1;
            row.camZ2 = 4;
            row.camSize2 = 61;
            row.bgX1 = 3;
            row.bgScale1 = 0.75f;
            row.bgEulerY1 = 45;
            rows.push_back(row);
            Pennfold::ModuleLevel::LevelDataPair pair;
            // The boards are handed over as JSON text, so the game has to parse them as it does
            // its own level data.
            pair.SetLevelMapDataJson1(JsonText::Write(levels[i].map1.Json()));
            pair.SetLevelMapDataJson2(JsonText::Write(levels[i].map2.Json()));
            maps.push_back(pair);
        }
        // The databases are new for each call but held by shared pointers, so copies of these
        // options refer to the same ones.
        options.levelConfigDatabase = std::make_shared<Pennfold::ModuleLevel::LevelConfigDatabase>();
        options.levelConfigDatabase->InitAllLevelRemoteConfigs(rows);
        options.levelContentDatabase = std::make_shared<Pennfold::ModuleLevel::LevelContentDatabase>();
        options.levelContentDatabase->SetAllLevelDatas(maps);
        return options;
    }

    // Starts the game and steps to the home screen, with the counting analytics registered.
    // The level scripts of the tutorial service run only when a fixture asks for them: the
    // tests' own boards play as level 1 and 2, whose scripts would hold the clock and the taps.
    void StartToHome(PennfoldGame::Options options) {
        Start(std::move(options));
        // Start-up registers its own analytics helper, so the replacement below has to wait until
        // it is done. Events sent before that point are not in the counting list.
        ASSERT_TRUE(StepUntil([this] { return game->IsStartupDone(); }));
        if (!withTutorials) {
            Assets().tutorialRuntimeData->SetTutorialManager(nullptr);
        }
        GameObject* object = GameObject::Create("CountingAnalytics");
        // PlayFromHome loads another scene; without this the object would go with the old one,
        // leaving both analytics and the registered helper pointing at nothing valid.
        DontDestroyOnLoad(*object);
        analytics = object->AddComponent<CountingAnalytics>();
        Assets().analyticHelperRuntimeData->SetAnalyticHelper(analytics);
    }
    void StartToHome(const std::vector<TestLevel>& levels) { StartToHome(OptionsFor(levels)); }

    // Home's Play: the gameplay scene loads and the first map of the current level is played.
    void PlayFromHome() {
        game->DoPlay().Forget();
        // The state alone is not enough, because the loading screen outlasts the scene load and is
        // taken down by the level flow.
        ASSERT_TRUE(StepUntil(
            [] { return State() == GameController_State::playing && !Shown(GUIName::UILoadingHandler); }));
    }

    static const GameAssets& Assets() { return *PennfoldGame::Assets(); }
    static Pennfold::Gameplay::GameControllerRuntimeData& Data() { return *Assets().gameControllerRuntimeData; }
    static GameController_State State() { return Data().curGameControllerState(); }
    static GameplayController* Controller() { return Data().curGameController<GameplayController>(); }
    static std::string LevelName() { return Data().curLevelName(); }

    // Searches the generator's list for the animal whose current position is the cell. Null means
    // either that no gameplay controller exists or that no animal stands there.
    static Pennfold::Gameplay::MapItem_Animal* AnimalAt(int x, int y) {
        GameplayController* controller = Controller();
        if (controller == nullptr) {
            return nullptr;
        }
        for (const auto& entry : controller->mapGenerator()->mapItem_Animals()) {
            auto* animal = entry.Get();
            // An entry may no longer have an animal behind it, and such entries are skipped.
            if (animal != nullptr && animal->curMatrixPosition().x() == x && animal->curMatrixPosition().y() == y) {
                return animal;
            }
        }
        return nullptr;
    }
    static bool HasAnimalAt(int x, int y) { return AnimalAt(x, y) != nullptr; }
    // A player's tap on the animal whose head is at the cell.
    static void TapAnimalAt(int x, int y) {
        auto* animal = AnimalAt(x, y);
        ASSERT_NE(animal, nullptr) << "no animal at " << x << ", " << y;
        // This raises the click event directly, past pointer input and hit testing. The move that
        // follows takes frames, so the caller steps until the expected state is reached.
        Pennfold::Gameplay::MapItem_Animal::OnAnimalClicked.Invoke(animal);
    }

    // A tap on a screen object (by its path under the screen) in one frame.
    template <class Screen> static void TapOn(int index, const std::string& path) {
        Screen* screen = GUIManager::instance()->GetGUI<Screen>(index);
        ASSERT_NE(screen, nullptr);
        GameObject* object = screen->GetGameObject().Find(path);
        ASSERT_NE(object, nullptr) << path;
        // Brings the layout up to date first, so that the corners are those of the current frame.
        Canvas::ForceUpdateCanvases();
        auto corners = object->GetComponent<RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and
        // (300, 80) give (200, 60).
        Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // Both halves of the tap are queued before the single step, so one frame handles press and
        // release.
        Input::PushPointer(PointerPhase::Down, at);
        Input::PushPointer(PointerPhase::Up, at);
        FrameLoop::Step(Frame);
    }
    template <class Screen> static bool IsActive(int index, const std::string& path) {
        // The answer is also false when the screen or the path is not found, so a mistyped path
        // looks the same as a hidden object.
        Screen* screen = GUIManager::instance()->GetGUI<Screen>(index);
        GameObject* object = screen != nullptr ? screen->GetGameObject().Find(path) : nullptr;
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Waits out the end camera move: the win screen is up.
    static bool StepToWinScreen() {
        // The limit is 500 frames, or 10 s of game time; false means the screen did not come up in
        // that time.
        return StepUntil([] { return Shown(GUIName::UIGameWinHandler); }, 500);
    }
    static bool StepToPlaying() {
        // The condition is checked before the first step, so a game that is already playing
        // returns true without moving a frame.
        return StepUntil([] { return State() == GameController_State::playing; }, 500);
    }

    static std::shared_ptr<Pennfold::ModuleHelp::HelpModel> Help(HelpType type) {
        // This is the game's own model, so a count changed through it changes what the help
        // buttons find.
        return Assets().helpModelRuntimeData->GetHelpModel(type);
    }
    static int Coins() {
        auto* manager = Assets().currencyRuntimeData->currencyManager();
        auto model = manager != nullptr ? manager->GetCurrencyModel(Pennfold::ModuleCurrency::CurrencyType::coin) : nullptr;
        // -1 stands for a missing manager or coin model, which keeps it apart from a real balance
        // of 0.
        return model != nullptr ? model->amount() : -1;
    }
    // A level with no saved record counts as not completed, just like one whose record says so.
    static bool IsCompleted(int levelIndex) {
        for (const auto& saved : Assets().userData->levelUserData().levelSaveDatas()) {
            if (saved.levelIndex() == levelIndex) {
                return saved.isCompleted();
            }
        }
        return false;
    }

    // Null until StartToHome creates the component; its game object owns it, not the fixture.
    CountingAnalytics* analytics = nullptr;
    // Read during StartToHome, so a fixture that wants the tutorial scripts sets it before that
    // call.
    bool withTutorials = false;
};

} // namespace LevelFlowTest
