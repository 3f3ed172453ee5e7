// The level scripts: what the tutorial shows on each map of the early levels.

#include <memory>

#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/level/LevelModel.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/tutorial/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/core/Transform.h"

namespace Pennfold::ModuleTutorial {

using Gameplay::GameplayController;
using Gameplay::MapGenerator;
using Gameplay::MapItem_Animal;
using AnimalType = MapItem_Animal::AnimalType;
using Platform::CancellationToken;
using Platform::Task;

namespace {

// The board's animals, none when there is no controller or the board has none.
const MapGenerator* BoardWithAnimals(const GameplayController* controller) {
    // A board with no animals counts as no board, so callers test one pointer for every case. A
    // non-null result also proves that `controller` is non-null, and the scripts rely on that when
    // they dereference it afterwards.
    const MapGenerator* generator = controller != nullptr ? controller->mapGenerator() : nullptr;
    return generator != nullptr && !generator->mapItem_Animals().empty() ? generator : nullptr;
}

// The first animal of the board, in board order, for which `wanted` holds; none without one.
template <class Wanted> MapItem_Animal* FirstAnimal(const MapGenerator& board, Wanted wanted) {
    // An entry whose Get() gives null is skipped, which is why `wanted` can take a reference.
    for (const auto& entry : board.mapItem_Animals()) {
        if (MapItem_Animal* animal = entry.Get(); animal != nullptr && wanted(*animal)) {
            return animal;
        }
    }
    return nullptr;
}

// What the first food item of a board is called when it is first shown.
struct NewFood {
    AnimalType eater;
    // Member pointers let one loop read and set a different done-flag for each row. They need an
    // object to be called on, hence the (this->*food.flag)() form below.
    bool (TutorialManager::*flag)() const;
    void (TutorialManager::*setFlag)(bool);
    const char* name;
};
// The row is found by `eater`, not by position, so the order is free. An obstacle whose animal
// type has no row here shows nothing.
constexpr NewFood NewFoods[] = {
    {AnimalType::DairyCow, &TutorialManager::isTutorialed_New_Obstacles_Cow_Food,
     &TutorialManager::SetIsTutorialed_New_Obstacles_Cow_Food, "[Grass]"},
    {AnimalType::Pig, &TutorialManager::isTutorialed_New_Obstacles_Pig_Food,
     &TutorialManager::SetIsTutorialed_New_Obstacles_Pig_Food, "[Bag Of Food]"},
    {AnimalType::Horse, &TutorialManager::isTutorialed_New_Obstacles_Horse_Food,
     &TutorialManager::SetIsTutorialed_New_Obstacles_Horse_Food, "[Fruit Basket]"},
};

// The eating lesson of a level: the kind of animal it points at and its text.
struct Eating {
    // Has to agree with the cases in DoTutorialLevel that lead to DoTutorial_Eating: a level with
    // a case but no row, or a row but no case, shows no lesson.
    std::int32_t level;
    AnimalType animalType;
    bool (TutorialManager::*flag)() const;
    void (TutorialManager::*setFlag)(bool);
    const char* text;
};
constexpr Eating Eatings[] = {
    {6, AnimalType::DairyCow, &TutorialManager::isTutorialed_Animal_Cow_Food,
     &TutorialManager::SetIsTutorialed_Animal_Cow_Food, "Use cow to eat grass"},
    {12, AnimalType::Pig, &TutorialManager::isTutorialed_Animal_Pig_Food,
     &TutorialManager::SetIsTutorialed_Animal_Pig_Food, "Use pig to eat bag of food"},
    {17, AnimalType::Horse, &TutorialManager::isTutorialed_Animal_Horse_Food,
     &TutorialManager::SetIsTutorialed_Animal_Horse_Food, "Use horse to deat fruit basket"},
};

} // namespace

// Prepares a step whose hand points at one animal, and already acts before anything is visible:
// taps are limited to that animal, its click is subscribed and the clock stops. The caller adds
// text and a hide handler and passes the step to ShowOverlay. Callers test their target for null
// first, so a missing animal never leads to these side effects.
TutorialManager::Step TutorialManager::PointAt(GameplayController& controller, MapItem_Animal& animal) {
    FilterTapsTo(&animal);
    SubscribeAnimalClicked();
    PauseClock();
    Step step;
    step.camera = controller.gameCamera();
    step.handWPos = animal.GetCenterPos();
    return step;
}

Task<void> TutorialManager::DoTutorialLevel(std::int32_t level) {
    // Comes before the skip check, so a lock script still waiting from an earlier call is ended
    // even when tutorials are now skipped.
    if (_tutorialCTS) {
        _tutorialCTS->Cancel();
    }
    // Linked to the lifetime token, so the run is cancelled by either the next call or the end of
    // that lifetime.
    _tutorialCTS = std::make_unique<Platform::CancellationTokenSource>(
        Platform::CancellationTokenSource::CreateLinked({LifetimeToken()}));
    const CancellationToken token = _tutorialCTS->Token();
    if (IsSkipTutorial()) {
        co_return;
    }
    switch (level) {
    case 1:
        DoTutorial_AnimalPointer();
        break;
    case 2:
        DoTutorial_Level2();
        break;
    // The three levels share one script because the food is chosen from the board's first
    // obstacle, not from the level number.
    case 3:
    case 9:
    case 15:
        DoTutorial_NewObstacle();
        break;
    case 4:
        if (_gameControllerRuntimeData && _gameControllerRuntimeData->curLevelSubNumber() == 2) {
            DoTutorial_Help_UFO();
        }
        break;
    case 6:
    case 12:
    case 17:
        DoTutorial_Eating(level);
        break;
    case 8:
        // The one script that spans frames, so it alone is awaited and given the token. The others
        // set up their overlay and return, and continue through hide handlers.
        co_await DoTutorial_Lock(token);
        break;
    case 14:
        DoTutorial_Help_Freeze();
        break;
    default:
        break;
    }
}

// Shows one animal per call. The hide handler schedules the next prompt, so the lesson advances
// animal by animal until no target is left.
void TutorialManager::DoTutorial_AnimalPointer() {
    GameplayController* controller = Controller();
    const ModuleLevel::LevelModel* model =
        _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelModel() : nullptr;
    const MapGenerator* board = BoardWithAnimals(controller);
    if (board == nullptr || model == nullptr || model->levelNumber() != 1) {
        return;
    }
    // With nothing remembered yet the controller picks an animal that can move; after that board
    // order decides. On a board of A, B and C with A remembered, the target is B; once all three
    // are remembered it is null and no overlay follows.
    MapItem_Animal* target =
        _tutorialed_mapItem_Animals.empty()
            ? controller->FirstAnimalMoveable()
            : FirstAnimal(*board, [this](const MapItem_Animal& animal) { return !IsRemembered(&animal); });
    if (target == nullptr) {
        return;
    }
    Step step = PointAt(*controller, *target);
    step.text = "Tap all animals one by one and help them go to the barn";
    // The handler receives the manager as a parameter instead of capturing `this`, because it runs
    // later. It undoes the pause made by PointAt.
    step.onBeforeHide = WhileAlive([](TutorialManager& manager) {
        manager.ResumeClock();
        manager.RepromptAfterIdle(IdleRepromptSeconds, 1);
    });
    ShowOverlay(step);
}

// Serves both maps of the level. The second map gets the Undo help; the other gets the reverse
// lesson in two passes, with _tutorialed_mapItem_Animals telling them apart: empty means walk
// ahead, filled means walk back.
void TutorialManager::DoTutorial_Level2() {
    const GameControllerRuntimeData* state = _gameControllerRuntimeData.get();
    const ModuleLevel::LevelModel* model = state != nullptr ? state->curLevelModel() : nullptr;
    // Both map references must be set before they are compared, otherwise two empty ones could
    // pass for the second map.
    if (state == nullptr || model == nullptr || !state->curLevelMapData() || !model->levelMapData2()) {
        return;
    }
    if (state->curLevelMapData() == model->levelMapData2()) {
        // Once the Undo tutorial is done this calls its end at once: every 5 s without a tap a
        // run follows that shows nothing.
        DoTutorial_Help_Undo(
            WhileAlive([](TutorialManager& manager) { manager.RepromptAfterIdle(IdleRepromptSeconds, 2); }));
        return;
    }

    GameplayController* controller = Controller();
    const MapGenerator* board = BoardWithAnimals(controller);
    // The flag is tested only after the Undo branch, so a finished reverse lesson does not keep
    // the second map from its own help.
    if (isTutorialed_Animal_Reversed() || board == nullptr || model->levelNumber() != 2) {
        return;
    }
    if (_tutorialed_mapItem_Animals.empty()) {
        // First the animal walks ahead; half a second after the tap it is pointed at again.
        MapItem_Animal* tutAnimal = controller->FirstAnimalMoveable();
        if (tutAnimal == nullptr) {
            return;
        }
        Step step = PointAt(*controller, *tutAnimal);
        step.onBeforeHide =
            WhileAlive([tutAnimal = Platform::Ref<MapItem_Animal>(tutAnimal)](TutorialManager& manager) {
                manager.ResumeClock();
                if (manager.isTutorialed_Animal_Reversed()) {
                    manager.RepromptAfterIdle(IdleRepromptSeconds, 2);
                } else {
                    // Sets the filter again at the hide, so that taps stay limited to this animal
                    // until the second pass points at it.
                    manager.FilterTapsTo(tutAnimal.Get());
                    manager.RepromptAfterIdle(ReverseRepromptSeconds, 2);
                }
            });
        ShowOverlay(step);
        return;
    }
    // Then the same animal, backwards.
    MapItem_Animal* target = _tutorialed_mapItem_Animals.front().Get();
    // front() is valid because the empty list returned above. A null animal ends the call with the
    // done-flag still off.
    if (target == nullptr) {
        return;
    }
    Step step = PointAt(*controller, *target);
    step.text = "The animals can move in reverse, try it";
    step.onBeforeHide = WhileAlive([](TutorialManager& manager) {
        manager.ResumeClock();
        manager.RepromptAfterIdle(IdleRepromptSeconds, 2);
    });
    ShowOverlay(step);
    // Set as soon as the prompt is shown, without waiting for the animal to move back. A later run
    // on this map then stops at the flag check.
    SetIsTutorialed_Animal_Reversed(true);
}

// Looks at the first obstacle only. If that is pig food already shown, the call ends there, even
// when horse food not yet shown stands further back on the board.
void TutorialManager::DoTutorial_NewObstacle() {
    GameplayController* controller = Controller();
    const MapGenerator* board = BoardWithAnimals(controller);
    if (board == nullptr || board->mapItem_Obstacle_Animals().empty()) {
        return;
    }
    const Gameplay::MapItem_Obstacle_Animal* target = board->mapItem_Obstacle_Animals().front().Get();
    if (target == nullptr) {
        return;
    }
    for (const NewFood& food : NewFoods) {
        if (food.eater != target->animalType()) {
            continue;
        }
        if ((this->*food.flag)()) {
            return;
        }
        (this->*food.setFlag)(true);
        // Built without PointAt: this step has no hand, tap filter or clock pause of its own, and
        // the player may close it.
        Step step;
        step.camera = controller->gameCamera();
        step.zoomWPos = target->GetTransform().Position();
        step.text = std::string("New obstacles ") + food.name + ", some animals cannot pass through them.";
        step.isAllowClose = true;
        ShowOverlay(step);
        return;
    }
}

// Level 12, for example, selects the pig row and points at the first pig in board order. Without a
// pig the flag stays off, so a later run can still give the lesson.
void TutorialManager::DoTutorial_Eating(std::int32_t level) {
    for (const Eating& eating : Eatings) {
        if (eating.level != level) {
            continue;
        }
        GameplayController* controller = Controller();
        const MapGenerator* board = BoardWithAnimals(controller);
        if ((this->*eating.flag)() || board == nullptr) {
            return;
        }
        MapItem_Animal* target = FirstAnimal(*board, [&eating](const MapItem_Animal& animal) {
            return animal.animalType() == eating.animalType;
        });
        if (target == nullptr) {
            return;
        }
        Step step = PointAt(*controller, *target);
        step.text = eating.text;
        ShowOverlay(step);
        (this->*eating.setFlag)(true);
        return;
    }
}

// Runs five steps in order: locked gate, animal, key, the same gate again, closing text. Each
// shows an overlay and waits for the mark its hide handler sets. The done-flag is set after the
// fifth, so a run that ends early starts from the first step next time.
Task<void> TutorialManager::DoTutorial_Lock(CancellationToken token) {
    // Kept as a Ref because the run lasts many frames: after a wait, a raw pointer could not tell
    // whether its object still exists.
    const Platform::Ref<GameplayController> gameplayController(Controller());
    if (isTutorialed_Lock() || BoardWithAnimals(gameplayController.Get()) == nullptr) {
        co_return;
    }
    const Platform::Ref<MapGenerator> mapGenerator(gameplayController->mapGenerator());
    // Each step's hide sets its mark; the run goes on from there.
    struct Marks {
        bool gateLocked = false;
        bool animal = false;
        bool key = false;
        bool gateUnlocked = false;
        bool text = false;
    };
    // Shared ownership, because a hide handler can run after a cancelled run has released its
    // locals; its write then still lands in a live object.
    const auto marks = std::make_shared<Marks>();
    auto waitFor = [marks, token](bool Marks::*mark) {
        return Platform::Tasks::WaitUntil([marks, mark] { return (*marks).*mark; }, token);
    };
    auto onHide = [marks](bool Marks::*mark) { return [marks, mark] { (*marks).*mark = true; }; };
    // The board and controller of the run: a new board ends it.
    auto boardGone = [&] { return !gameplayController || !mapGenerator; };

    // The locked barn.
    HideOverlay();
    Platform::Ref<Gameplay::MapItem_Construction_Gate> gateLocked;
    for (const auto& gate : mapGenerator->mapItem_Gates()) {
        if (gate && gate->isLocked()) {
            gateLocked = gate;
            break;
        }
    }
    if (!gateLocked) {
        co_return;
    }
    // Captures the gate by reference and dereferences it, so the gate must be tested before each
    // call, as happens before the first step and again after the key.
    auto lockPosition = [&gateLocked] {
        const Platform::Transform* lockPos = gateLocked->lockPos();
        return lockPos != nullptr ? lockPos->Position() : gateLocked->GetTransform().Position();
    };
    // Placed after the search, so a board without a locked gate leaves the clock alone.
    PauseClock();
    Step step;
    step.camera = gameplayController->gameCamera();
    step.zoomWPos = lockPosition();
    step.text = "The barn is locked, we need to find a key";
    step.isAllowClose = true;
    step.onBeforeHide = onHide(&Marks::gateLocked);
    ShowOverlay(step);
    co_await waitFor(&Marks::gateLocked);
    co_await Platform::Tasks::EndOfFrame(token);
    // The wait may have lasted any number of frames, so the board and its animals are tested again
    // before front() is used.
    if (boardGone() || mapGenerator->mapItem_Animals().empty()) {
        co_return;
    }

    // An animal: its tap lets the clock run again.
    HideOverlay();
    MapItem_Animal* animal = mapGenerator->mapItem_Animals().front().Get();
    if (animal == nullptr) {
        co_return;
    }
    // The clock stands already; it runs again with the animal's tap.
    step = PointAt(*gameplayController, *animal);
    step.zoomWPos = animal->GetCenterPos();
    step.text = "Use cow to eat grass";
    step.onBeforeHide = onHide(&Marks::animal);
    ShowOverlay(step);
    co_await waitFor(&Marks::animal);
    if (boardGone()) {
        co_return;
    }

    // The key.
    HideOverlay();
    if (mapGenerator->mapItem_Attachables_Keys().empty() ||
        !mapGenerator->mapItem_Attachables_Keys().front()) {
        co_return;
    }
    Gameplay::MapItem_Attachable_Key* key = mapGenerator->mapItem_Attachables_Keys().front().Get();
    FilterTapsTo(key);
    if (_gameControllerRuntimeData) {
        // Removing the previous handler first keeps a repeated run from leaving two subscriptions.
        _gameControllerRuntimeData->OnMapItem_Attachable_Key_Clicked.Remove(_keyClickedHandler);
        _keyClickedHandler = _gameControllerRuntimeData->OnMapItem_Attachable_Key_Clicked.Add(
            this, [this](Gameplay::MapItem_Attachable_Key*) {
                // Runs for whichever key was clicked. Hiding the overlay sets the key mark, which
                // lets the waiting script go on.
                ClearTapFilter();
                HideOverlay();
                _gameControllerRuntimeData->OnMapItem_Attachable_Key_Clicked.Remove(_keyClickedHandler);
                _keyClickedHandler = 0;
            });
    }
    step = Step{};
    step.camera = gameplayController->gameCamera();
    step.handWPos = key->GetTransform().Position();
    step.zoomWPos = key->GetTransform().Position();
    step.text = "Use it to open the barn";
    step.onBeforeHide = onHide(&Marks::key);
    ShowOverlay(step);
    co_await waitFor(&Marks::key);
    co_await Platform::Tasks::EndOfFrame(token);
    if (boardGone() || !gateLocked) {
        co_return;
    }

    // The barn it opened.
    HideOverlay();
    // Starting from an empty step drops the hand position of the key step; this one only zooms.
    step = Step{};
    step.camera = gameplayController->gameCamera();
    step.zoomWPos = lockPosition();
    step.isAllowClose = true;
    step.onBeforeHide = onHide(&Marks::gateUnlocked);
    ShowOverlay(step);
    co_await waitFor(&Marks::gateUnlocked);
    co_await Platform::Tasks::EndOfFrame(token);
    if (boardGone()) {
        co_return;
    }

    step = Step{};
    step.camera = gameplayController->gameCamera();
    step.text = "You can control animals to pick up keys";
    step.isAllowClose = true;
    step.onBeforeHide = onHide(&Marks::text);
    ShowOverlay(step);
    co_await waitFor(&Marks::text);
    ResumeClock();
    SetIsTutorialed_Lock(true);
}

} // namespace Pennfold::ModuleTutorial
