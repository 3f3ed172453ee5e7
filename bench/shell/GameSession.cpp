/*
 * Turns a list of levels into in-memory game databases, registers the game's scenes with them and
 * then drives the game frame by frame from outside. The constructor resets the process-wide state
 * before registering; StartToHome must succeed before PlayFromHome, and the board helpers (Settle,
 * FindUndoableWalker, UndoAndSettle) need a map in play. Progress is seen by polling the
 * controller state and the shown screens between frames. World, input, undo stack and screens are
 * shared by the whole process, so sessions must follow one another and not overlap.
 */
#include "bench/shell/GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "bench/support/MapText.h"
#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/level/LevelConfigDatabase.h"
#include "gameplay/level/LevelContentDatabase.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/manager/ShippedLevelContent.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/undo/LERecorder.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"
#include "platform/ui/EventSystem.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/app/GameManager.h"
#include "shell/app/PennfoldGame.h"
#include "shell/screens/ScreenTemplates.h"

namespace BenchSession {

namespace fs = std::filesystem;
using Pennfold::Gameplay::GameController_State;
using Pennfold::Gameplay::GameplayController;
using Pennfold::Gameplay::MapItem_Animal;
using Pennfold::ModuleLevel::LevelDataPair;
using Pennfold::ModuleLevel::LevelRemoteConfig;

namespace {

// Called on both ends of a session, because time, queued input and the undo stack belong to the
// process and would otherwise carry over from one session into the next.
void CleanWorld() {
    Platform::World::Instance().Reset();
    Platform::FrameLoop::ResetTime();
    Platform::EventSystem::Reset();
    Platform::Input::Clear();
    Platform::Application::Reset();
    Pennfold::Gameplay::LERecorder::ClearAll();
}

// False while there is no GUI manager, so StartToHome can poll from its first frame.
bool Shown(int index) { return GUIManager::instance() != nullptr && GUIManager::instance()->IsShowed(index); }

GameController_State State() {
    return PennfoldGame::Assets()->gameControllerRuntimeData->curGameControllerState();
}

// Without levels the function returns before it touches the two database options, leaving them at
// their defaults. With levels, row i and pair i describe the same level, so both vectors must keep
// the same order and length.
PennfoldGame::Options OptionsFor(const std::vector<Level>& levels) {
    PennfoldGame::Options options;
    options.isDebug = false;
    options.timeServiceSettings = TimeServiceSettings{};
    options.timeServiceSettings->address.clear();
    if (levels.empty()) {
        return options;
    }
    std::vector<LevelRemoteConfig> rows;
    std::vector<LevelDataPair> maps;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        LevelRemoteConfig row;
        // IDs count from 1: the level at index 0 gets ID 1.
        row.ID = static_cast<int>(i) + 1;
        row.timeInSeconds = levels[i].timeInSeconds;
        row.reviveBonusTime = 30;
        row.helpBonusTime = 15;
        row.helpFreezeTime = 10;
        // A Level carries one camera, so both maps of the pair are given the same one.
        row.camX1 = row.camX2 = levels[i].camX;
        row.camZ1 = row.camZ2 = levels[i].camZ;
        row.camSize1 = row.camSize2 = levels[i].camFieldOfView;
        rows.push_back(row);
        LevelDataPair pair;
        pair.SetLevelMapDataJson1(levels[i].map1Json);
        pair.SetLevelMapDataJson2(levels[i].map2Json);
        maps.push_back(pair);
    }
    options.levelConfigDatabase = std::make_shared<Pennfold::ModuleLevel::LevelConfigDatabase>();
    options.levelConfigDatabase->InitAllLevelRemoteConfigs(rows);
    options.levelContentDatabase = std::make_shared<Pennfold::ModuleLevel::LevelContentDatabase>();
    options.levelContentDatabase->SetAllLevelDatas(maps);
    return options;
}

} // namespace

// --- Levels ----------------------------------------------------------------------------------

Level LargeBoardLevel(int side, int animals) {
    const BenchMaps::MapText map = BenchMaps::FencedStretches(side, side, animals);
    Level level;
    level.name = std::to_string(side) + "x" + std::to_string(side);
    level.map1Json = map.Json();
    // A level is a pair of maps; the same board fills both places.
    level.map2Json = level.map1Json;
    // Cells are numbered from 0, so a side of 20 has its middle at 9.5, between cells 9 and 10.
    const float middle = static_cast<float>(side - 1) / 2.0f;
    level.camX = middle;
    level.camZ = middle;
    level.camFieldOfView = 150;
    return level;
}

Level ShippedLargestLevel() {
    using Pennfold::ModuleLevel::ShippedLevelContent;
    auto content = ShippedLevelContent::LoadContentDatabase();
    auto config = ShippedLevelContent::LoadConfigDatabase();
    Level best;
    if (!content.ok || !config.ok) {
        return best;
    }
    const auto& pairs = content.value->allLevelDatas();
    const auto& rows = config.value->allLevelRemoteConfigs();
    std::size_t bestCells = 0;
    std::size_t bestItems = 0;
    // The index reads both lists, so the shorter one sets the end.
    for (std::size_t index = 0; index < pairs.size() && index < rows.size(); ++index) {
        for (int sub = 1; sub <= 2; ++sub) {
            const std::string& text = sub == 1 ? pairs[index].levelMapDataJson1() : pairs[index].levelMapDataJson2();
            auto decoded = Pennfold::ModuleLevel::LevelHelper::Decode(text);
            if (!decoded) {
                continue;
            }
            const IntArray3D& grid = *decoded.levelMapData->mapMatrixData();
            // Cells are the first two dimensions alone, while items are counted through the third
            // as well: a 10 x 12 x 3 grid has 120 cells but can hold up to 360 items.
            const std::size_t cells = static_cast<std::size_t>(grid.GetLength(0)) * grid.GetLength(1);
            std::size_t items = 0;
            for (int x = 0; x < grid.GetLength(0); ++x) {
                for (int y = 0; y < grid.GetLength(1); ++y) {
                    for (int z = 0; z < grid.GetLength(2); ++z) {
                        items += grid(x, y, z) != 0 ? 1 : 0;
                    }
                }
            }
            // Both comparisons are strict, so on a full tie the earlier map stays the best.
            if (cells > bestCells || (cells == bestCells && items > bestItems)) {
                bestCells = cells;
                bestItems = items;
                best.name = "Level_" + std::to_string(index + 1) + "_" + std::to_string(sub);
                best.map1Json = text;
                best.map2Json = text;
                const LevelRemoteConfig& row = rows[index];
                // The camera must come from the half of the row that belongs to the chosen map,
                // even though that map then fills both places. The time limit is not taken over
                // and stays at Level's default.
                best.camX = sub == 1 ? row.camX1 : row.camX2;
                best.camZ = sub == 1 ? row.camZ1 : row.camZ2;
                best.camFieldOfView = sub == 1 ? row.camSize1 : row.camSize2;
            }
        }
    }
    return best;
}

// --- Session -------------------------------------------------------------------------------------

GameSession::GameSession(std::vector<Level> levels) {
    std::string pattern = (fs::temp_directory_path() / "pennfold-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, which is why the pattern is a writable string;
    // afterwards it holds the path of the new folder.
    if (::mkdtemp(pattern.data()) != nullptr) {
        _dataFolder = pattern;
    }
    CleanWorld();
    Platform::Log::SetEnabled(false);
    Platform::DataFolder::SetOverride(_dataFolder);
    PennfoldGame::RegisterScenes(OptionsFor(levels));
}

GameSession::~GameSession() {
    // The world is reset while the folder and its override still stand; the folder itself is
    // deleted last.
    CleanWorld();
    ScreenTemplates::UnregisterAll();
    for (const char* scene :
         {PennfoldGame::FirstSceneName, PennfoldGame::GamePlaySceneName, PennfoldGame::EmptySceneName}) {
        Platform::SceneManager::Unregister(scene);
    }
    Platform::DataFolder::SetOverride({});
    Platform::Log::SetEnabled(true);
    // With an error code, a folder that cannot be removed is reported there and does not throw out
    // of the destructor.
    std::error_code error;
    fs::remove_all(_dataFolder, error);
}

void GameSession::Step() { Platform::FrameLoop::Step(FrameSeconds); }

// The condition is tested before each frame and once more for the result, so it must bear repeated
// calls. If it already holds, no frame runs. The default of 5000 frames is about 83 seconds of
// game time.
bool GameSession::StepUntil(const std::function<bool()>& condition, int frames) {
    for (int i = 0; i < frames && !condition(); ++i) {
        Step();
    }
    return condition();
}

int GameSession::StartToHome() {
    if (!Platform::SceneManager::LoadScene(PennfoldGame::FirstSceneName)) {
        return -1;
    }
    int frames = 0;
    while (!Shown(GUIName::UIHomeHandler)) {
        // The limit is tested before the step, so 5000 is still a valid result when home appears
        // on that very frame.
        if (frames >= 5000) {
            return -1;
        }
        Step();
        ++frames;
    }
    return frames;
}

bool GameSession::PlayFromHome() {
    GameManager* game = GameManager::instance();
    if (game == nullptr) {
        return false;
    }
    // The play flow is started without waiting for its end; the frames stepped below give it time
    // to get there.
    game->DoPlay().Forget();
    // Both tests are needed: the state may already be playing while the loading screen still
    // covers the board.
    return StepUntil([] { return State() == GameController_State::playing && !Shown(GUIName::UILoadingHandler); });
}

bool GameSession::StartAndPlay() { return StartToHome() >= 0 && PlayFromHome(); }

GameplayController* GameSession::Controller() {
    return PennfoldGame::Assets()->gameControllerRuntimeData->curGameController<GameplayController>();
}

bool GameSession::Settle() {
    return StepUntil([] {
        // Fetched anew on each check, since frames run in between. No controller counts as
        // settled; a board without pending steps whose state is not playing keeps the wait going
        // until the frame limit.
        GameplayController* controller = Controller();
        return controller == nullptr || (!controller->HasPendingBoardSteps() &&
                                         State() == GameController_State::playing);
    });
}

Platform::Vector2 GameSession::ScreenPointOf(const MapItem_Animal& animal) {
    auto* collider = animal.GetGameObject().GetComponentInChildren<Platform::BoxCollider>();
    Platform::Camera* camera = Platform::Camera::Main();
    if (collider == nullptr || camera == nullptr) {
        // Stands for "no point" when the animal has no collider or there is no main camera.
        return {-1, -1};
    }
    Platform::Vector3 point = camera->WorldToScreenPoint(collider->WorldBounds().center);
    return {point.x, point.y};
}

// Tries animals with real taps and tells the outcome from the length of the undo stack and the
// animal's cell. Each recorded step is undone before the next animal is tried, so the board should
// be settled when this is called.
MapItem_Animal* GameSession::FindUndoableWalker() {
    GameplayController* controller = Controller();
    if (controller == nullptr || controller->mapGenerator() == nullptr) {
        return nullptr;
    }
    const auto* matrix = controller->mapGenerator()->advancedMatrixItemData();
    const float middleX = static_cast<float>(matrix->SizeX() - 1) / 2.0f;
    const float middleY = static_cast<float>(matrix->SizeY() - 1) / 2.0f;
    // References are copied out of the generator's list because the frames stepped below can
    // change the board; each one is resolved again before use.
    std::vector<std::pair<float, Platform::Ref<MapItem_Animal>>> byDistance;
    for (const auto& entry : controller->mapGenerator()->mapItem_Animals()) {
        if (MapItem_Animal* animal = entry.Get()) {
            const auto cell = animal->curMatrixPosition();
            byDistance.emplace_back(std::hypot(static_cast<float>(cell.x()) - middleX,
                                               static_cast<float>(cell.y()) - middleY),
                                    entry);
        }
    }
    // A stable sort keeps animals at equal distance in the generator's order, so the choice does
    // not vary between runs on the same board.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [distance, ref] : byDistance) {
        MapItem_Animal* animal = ref.Get();
        if (animal == nullptr) {
            continue;
        }
        const auto before = animal->curMatrixPosition();
        const int steps = Pennfold::Gameplay::LERecorder::undoStack().Count();
        const Platform::Vector2 point = ScreenPointOf(*animal);
        Platform::Input::PushPointer(Platform::PointerPhase::Down, point);
        Platform::Input::PushPointer(Platform::PointerPhase::Up, point);
        Step();
        // A walk is recorded in the frame of its tap; an animal that eats records its step only
        // once it has eaten, and the tap benchmarks time that one frame.
        const bool walkedAtTheTap = Pennfold::Gameplay::LERecorder::undoStack().Count() != steps;
        Settle();
        // Still the old count after settling: the tap recorded nothing, so there is nothing to
        // undo.
        if (Pennfold::Gameplay::LERecorder::undoStack().Count() == steps) {
            continue;
        }
        UndoAndSettle();
        // The same object must stand on its old cell again. Otherwise the search ends, as further
        // animals would be tried on a changed board.
        if (ref.Get() != animal || animal->curMatrixPosition() != before) {
            return nullptr; // the undo did not bring the board back
        }
        // An animal whose step was recorded later has been undone by now too, and the search moves
        // on to the next.
        if (walkedAtTheTap) {
            return animal;
        }
    }
    return nullptr;
}

// The undo is followed by frames until the board is at rest; FindUndoableWalker compares cells
// right after this call and relies on that.
void GameSession::UndoAndSettle() {
    Pennfold::Gameplay::LERecorder::Undo();
    Settle();
}

} // namespace BenchSession
