/*
 * Runs the rules of one board at a time: it turns taps into walks, pick-ups, eating and UFO
 * removals, keeps gates and keys up to date, and checks for a win or a stuck board. A tap on an
 * animal goes through CheckAndMoveAnimal, which scans the cells ahead and starts a walk or a
 * removal; after a walk the gates and keys are refreshed before the win check reads them. Delayed
 * work carries the board generation it began under and drops out once BeginNewBoard has raised it.
 * The game state lives in the shared runtime data, and reversible steps go to LERecorder.
 */
#include "gameplay/rules/GameplayController.h"

#include <algorithm>

#include "audio/AudioChannels.h"
#include "foundation/grid/AdvancedMatrixFlags.h"
#include "gameplay/animals/MapItem_Animal_Sub.h"
#include "gameplay/effects/VFXController.h"
#include "gameplay/items/MapItemType.h"
#include "gameplay/level/LevelModel.h"
#include "gameplay/rules/TimedUFOFlight.h"
#include "gameplay/undo/LERecorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/core/Transform.h"

namespace Pennfold::Gameplay {

namespace {

using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
using Tovrik::AdvancedMatrix::AdvancedMatrixVector;

using Tovrik::AudioManager::AudioIDs;

constexpr const char* SoundDoorClose = AudioIDs::GAMEPLAY_GENERAL_DoorClose;
constexpr const char* SoundLockOpen = AudioIDs::GAMEPLAY_GENERAL_LockOpen;
constexpr const char* SoundKeyTap = AudioIDs::GAMEPLAY_GENERAL_KeyTap;
constexpr const char* SoundUfo = AudioIDs::GAMEPLAY_GENERAL_UFO;
// Seconds an animal eats food lying directly ahead before the food leaves the board.
constexpr double EatInPlaceSeconds = 1.0;
// Handed to the food's animation and equal to EatInPlaceSeconds, so the animation and the wait
// before removal cover the same second; change the two together.
constexpr float BeingEatenSeconds = 1.0f;
// Help values used without a level model.
constexpr float DefaultHelpBonusTime = 20.0f;
constexpr float DefaultHelpFreezeTime = 20.0f;

// One step along a move direction; false for any other direction.
bool StepOf(AdvancedMatrixDirection direction, int& dx, int& dy) {
    dx = 0;
    dy = 0;
    switch (direction) {
        // y grows from bottom to top, so a move towards the bottom lowers it.
        case AdvancedMatrixDirection::TopToBottom: dy = -1; return true;
        case AdvancedMatrixDirection::BottomToTop: dy = 1; return true;
        case AdvancedMatrixDirection::LeftToRight: dx = 1; return true;
        case AdvancedMatrixDirection::RightToLeft: dx = -1; return true;
        default: return false;
    }
}

// The coordinate along the direction's axis, signed so that larger means farther along it.
int Along(const AdvancedMatrixVector& cell, AdvancedMatrixDirection direction) {
    int dx = 0;
    int dy = 0;
    StepOf(direction, dx, dy);
    // For TopToBottom a cell at y 5 gives -5 and one at y 3 gives -3, so the lower cell counts as
    // farther along. An unknown direction gives 0 for all cells.
    return cell.x() * dx + cell.y() * dy;
}

struct ScannedCell {
    AdvancedMatrixVector position;
    MapItemBase* item = nullptr;
};

// The filled cells of one straight run on layer z from start (included) to the grid edge.
void ScanRun(const MapGenerator::ItemMatrix& matrix, AdvancedMatrixVector start, std::int32_t z, int dx, int dy,
             std::vector<ScannedCell>& out) {
    // LayerOf gives -1 when there is no generator or config, and such a layer yields an empty run.
    if (z < 0) {
        return;
    }
    AdvancedMatrixVector cell(start.x(), start.y(), z);
    // A start beyond the grid edge yields nothing, which is how an animal standing at the edge
    // finds no blocker ahead on its own layer.
    while (!matrix.IsOutOfSize(cell)) {
        if (MapItemBase* item = matrix.GetItem(cell).Get()) {
            out.push_back({cell, item});
        }
        cell = AdvancedMatrixVector(cell.x() + dx, cell.y() + dy, z);
    }
}

// True when the record's item holds its cells in the item matrix.
bool IsOnBoard(const MapGenerator::ItemMatrix* matrix, const MapItemRuntimeData& record) {
    MapItemBase* item = record.curMapItemBase();
    if (item == nullptr || matrix == nullptr) {
        return false;
    }
    const std::vector<MapItemBase*> cells = item->relatedMapItems();
    if (cells.empty()) {
        return false;
    }
    // An item may cover several cells, and each has to be found in the matrix by identity; a
    // single cell that is empty or taken by another item means the record is off the board.
    for (MapItemBase* cell : cells) {
        if (matrix->GetItem(cell->curMatrixPosition()).Get() != cell) {
            return false;
        }
    }
    return true;
}

} // namespace

GameplayController::~GameplayController() {
    if (_boardCts) {
        _boardCts->Cancel();
        _boardCts->Dispose();
    }
}

void GameplayController::SetVFXController(VFXController* vfxController) {
    _vfxController = Platform::Ref<VFXController>(vfxController);
}

// The flight set from outside wins; otherwise a timed one is created on first use and kept. _ufo
// is a plain pointer that is not owned here, so its owner must keep it alive while it is set.
IUFOFlight& GameplayController::ufoController() {
    if (_ufo != nullptr) {
        return *_ufo;
    }
    if (!_defaultUfo) {
        _defaultUfo = std::make_unique<TimedUFOFlight>();
    }
    return *_defaultUfo;
}

// --- Registration -----------------------------------------------------------------------------

void GameplayController::RegisterController() {
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetCurGameController(this);
    }
}

// Drops this object's subscriptions before adding any, so repeated calls with true leave one
// handler per event, and a call with false only unsubscribes. The item events belong to the
// classes, not to single items, so one subscription hears whichever item of that class raises
// them.
void GameplayController::RegisterEvents(bool value) {
    MapItem_Animal::OnAnimalClicked.RemoveOwner(this);
    MapItem_Obstacle_Animal::OnObstacleAnimalClicked.RemoveOwner(this);
    MapItem_Attachable_Key::OnKeyClicked.RemoveOwner(this);
    MapItem_Booster_Base::OnBoosterClicked.RemoveOwner(this);
    MapItem_Attachable_Lock::OnLocked.RemoveOwner(this);
    MapItem_Attachable_Lock::OnUnLocked.RemoveOwner(this);
    MapItem_Construction_Gate::OnGateOpen.RemoveOwner(this);
    MapItem_Construction_Gate::OnGateClosed.RemoveOwner(this);
    RegisterLevelFlowEvents(false);
    _eventsRegistered = value;
    if (!value) {
        return;
    }
    MapItem_Animal::OnAnimalClicked.Add(this, [this](MapItem_Animal* animal) { OnAnimalClicked(animal); });
    MapItem_Obstacle_Animal::OnObstacleAnimalClicked.Add(
        this, [this](MapItem_Obstacle_Animal* food) { OnObstacleAnimalClicked(food); });
    MapItem_Attachable_Key::OnKeyClicked.Add(this, [this](MapItem_Attachable_Key* key) { OnKeyClicked(key); });
    MapItem_Booster_Base::OnBoosterClicked.Add(this,
                                               [this](MapItem_Booster_Base* booster) { OnBoosterClicked(booster); });
    MapItem_Attachable_Lock::OnLocked.Add(this, [this](MapItem_Attachable_Lock* lock) { OnLock_Locked(lock); });
    MapItem_Attachable_Lock::OnUnLocked.Add(this, [this](MapItem_Attachable_Lock* lock) { OnLock_UnLocked(lock); });
    MapItem_Construction_Gate::OnGateOpen.Add(this, [this](MapItem_Construction_Gate* gate) { OnGateOpen(gate); });
    MapItem_Construction_Gate::OnGateClosed.Add(this,
                                                [this](MapItem_Construction_Gate* gate) { OnGateClosed(gate); });
    // Last: handing over the current level model starts its load at once.
    RegisterLevelFlowEvents(true);
}

void GameplayController::OnDisable() {
    RegisterEvents(false);
}

void GameplayController::OnDestroy() {
    RegisterEvents(false);
    if (_boardCts) {
        _boardCts->Cancel();
    }
    // Clears the registration only if it is still this controller's, so a successor that has
    // registered meanwhile is not removed.
    if (_gameControllerRuntimeData && _gameControllerRuntimeData->IsCurGameController(this)) {
        _gameControllerRuntimeData->SetCurGameController(nullptr);
    }
    if (AudioChannelController_Base* channel = _audioChannelGamePlay.Get()) {
        channel->StopAllMusic();
    }
}

// --- State ------------------------------------------------------------------------------------

GameController_State GameplayController::curGameControllerState() const {
    return _gameControllerRuntimeData ? _gameControllerRuntimeData->curGameControllerState()
                                      : GameController_State::none;
}

// The state is kept only in the shared runtime data. Without that data a change is dropped and
// curGameControllerState reads none.
void GameplayController::SetState(GameController_State value) {
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetCurGameControllerState(this, value);
    }
}

// --- Board ------------------------------------------------------------------------------------

void GameplayController::BeginNewBoard() {
    // Raised before the old token is cancelled, so work that resumes during Cancel already fails
    // IsCurrentBoard. The same number lets late callbacks, which no token stops, recognise that
    // their board is gone.
    ++_boardGeneration;
    if (_boardCts) {
        _boardCts->Cancel();
        _boardCts->Dispose();
    }
    // Linked to this object's own token, so waits on the board end when the board is replaced or
    // the object is destroyed.
    _boardCts = std::make_unique<Platform::CancellationTokenSource>(
        Platform::CancellationTokenSource::CreateLinked({Platform::CancellationToken::FromObject(*this)}));
    // Old steps return without counting themselves down once their board is gone, so the counters
    // must be zeroed here; otherwise HasPendingBoardSteps would stay true on the new board.
    _walksInProgress = 0;
    _removalsWaiting = 0;
    _eatsInPlace = 0;
    _ufoTargetPending = false;
    _resumeToWaitForUFO = false;
    SetBoosterHighLight(false);
    _curBooster = {};
    ufoController().Reset();
}

Platform::Task<void> GameplayController::DoBuildBoard(std::shared_ptr<const LevelMapData> levelMapData) {
    BeginNewBoard();
    MapGenerator* generator = _mapGenerator.Get();
    if (generator == nullptr) {
        co_return;
    }
    const std::uint64_t generation = _boardGeneration;
    co_await generator->DoGenMap(std::move(levelMapData));
    // The build is asynchronous, and another one may have started meanwhile. The older call then
    // stops here and leaves gates and keys to the newer build.
    if (!IsCurrentBoard(generation)) {
        co_return;
    }
    CheckToCloseGates();
    CheckToShowKey();
}

// Before the first board there is no source yet, so the object's own token is used and still ends
// waits on destruction.
Platform::CancellationToken GameplayController::BoardToken() const {
    return _boardCts ? _boardCts->Token() : Platform::CancellationToken::FromObject(*this);
}

// Counts as pending whatever will still change the board by itself: walks, removals waiting for a
// walk, eating in place, and a UFO that flies or has not yet taken its target.
bool GameplayController::HasPendingBoardSteps() const {
    if (_walksInProgress > 0 || _removalsWaiting > 0 || _eatsInPlace > 0 || _ufoTargetPending) {
        return true;
    }
    const IUFOFlight* ufo = _ufo != nullptr ? _ufo : _defaultUfo.get();
    return ufo != nullptr && ufo->isUFOing();
}

GameplayController::ItemMatrix* GameplayController::Matrix() const {
    MapGenerator* generator = _mapGenerator.Get();
    return generator != nullptr ? generator->advancedMatrixItemData() : nullptr;
}

std::int32_t GameplayController::LayerOf(MapItemType type) const {
    MapGenerator* generator = _mapGenerator.Get();
    if (generator == nullptr || !generator->mapItemConfigDatabase()) {
        return -1;
    }
    return generator->mapItemConfigDatabase()->GetMapItemTypeLayer(type);
}

// --- Small outputs ----------------------------------------------------------------------------

void GameplayController::SetActiveWarning(bool value) {
    _isWarningShown = value;
    if (_setActiveWarning) {
        _setActiveWarning(value);
    }
    if (_screens) {
        _screens->SetActiveWarning(value);
    }
}

void GameplayController::FireMapItemTypeClicked(MapItemType type) {
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->FireEventOnMapItemTypeClicked(this, type);
    }
}

void GameplayController::PlaySound(const char* audioID) {
    if (_audioRuntimeData) {
        _audioRuntimeData->PlaySFX(Tovrik::AudioManager::AudioChannels::Channel_GamePlay, audioID);
    }
}

void GameplayController::Haptic(Platform::HapticType type) {
    if (_vibrationsRuntimeData) {
        _vibrationsRuntimeData->DoHaptic(type);
    }
}

void GameplayController::PlayHitEffect(MapItem_Animal* animal) {
    VFXController* vfx = _vfxController.Get();
    Platform::GameObject* front = animal->posFont();
    if (vfx != nullptr && vfx->isInitialized() && front != nullptr) {
        vfx->Do_VFX_Hit(front->GetTransform().Position());
    }
}

// --- Taps -------------------------------------------------------------------------------------

void GameplayController::OnAnimalClicked(MapItem_Animal* animal) {
    if (animal == nullptr) {
        return;
    }
    // Given before the tap filter is asked, so a refused tap is still felt but raises no event and
    // moves nothing.
    Haptic(Platform::HapticType::LightImpact);
    if (_gameControllerRuntimeData && !_gameControllerRuntimeData->IsAllowedByTapFilter(animal)) {
        return;
    }
    FireMapItemTypeClicked(MapItemType::Animal);
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->FireEvent_OnMapItem_AnimalClicked(this, animal);
    }
    const GameController_State state = curGameControllerState();
    // waitForAnimal is accepted too, so other animals can be sent off while one is walking; only
    // the animal that is itself moving ignores the tap.
    if (state == GameController_State::playing || state == GameController_State::waitForAnimal) {
        if (animal->isMoving()) {
            return;
        }
        const AdvancedMatrixDirection facing = animal->curMatrixDirection();
        MoveResult result = CheckAndMoveAnimal(animal, facing, animal->GetAheadMatrixPosition(), true);
        // The facing direction comes first and the opposite is tried only when it gives neither a
        // walk nor food. An animal facing right with a wall directly ahead and free cells up to a
        // blocker on its left therefore walks left; stuck both ways, it plays the hit.
        if (!result.moved && !result.canEat) {
            result = CheckAndMoveAnimal(animal, AdvancedMatrixVector::GetDirection180(facing),
                                        animal->GetBehindMatrixPosition(), true);
            if (!result.moved && !result.canEat) {
                animal->DoAnimHitFront();
                PlayHitEffect(animal);
            }
        }
    } else if (state == GameController_State::waitForUFO) {
        DoBoosterUsed(animal);
    }
}

void GameplayController::OnKeyClicked(MapItem_Attachable_Key* key) {
    if (key == nullptr) {
        return;
    }
    // Worked out before the events are raised, so handlers cannot alter the answer. A covered key
    // still reports the tap but stays where it is.
    const bool covered = CheckOverlapKey(key);
    FireMapItemTypeClicked(MapItemType::Attachable);
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->FireEvent_OnMapItem_Attachable_Key_Clicked(this, key);
    }
    if (covered || !key->mapItemRuntimeData()) {
        return;
    }
    DoRemoveMapItems(std::make_shared<RemovalList>(RemovalList{key->mapItemRuntimeData()}), true);
    PlaySound(SoundKeyTap);
}

void GameplayController::OnObstacleAnimalClicked(MapItem_Obstacle_Animal* food) {
    if (food == nullptr) {
        return;
    }
    FireMapItemTypeClicked(MapItemType::Obstacle_animal);
    if (curGameControllerState() == GameController_State::waitForUFO) {
        DoBoosterUsed(food);
    }
}

void GameplayController::OnBoosterClicked(MapItem_Booster_Base* booster) {
    FireMapItemTypeClicked(MapItemType::Booster);
    // A board that is won or lost is over: a booster tapped there would take it back into play.
    const GameController_State state = curGameControllerState();
    if (state == GameController_State::waitForUFO || state == GameController_State::finish ||
        state == GameController_State::lose) {
        return;
    }
    // The next tap on an animal or on food passes that item to DoBoosterUsed, which removes the
    // booster remembered here together with it.
    SetState(GameController_State::waitForUFO);
    if (!_curBooster && booster != nullptr) {
        _curBooster = Platform::Ref<MapItem_Booster_Base>(booster);
        SetBoosterHighLight(true);
        DoRefreshHelpModel();
    }
}

void GameplayController::OnGateOpen(MapItem_Construction_Gate* /*gate*/) {}

void GameplayController::OnGateClosed(MapItem_Construction_Gate* /*gate*/) {
    PlaySound(SoundDoorClose);
}

void GameplayController::OnLock_Locked(MapItem_Attachable_Lock* /*lock*/) {}

void GameplayController::OnLock_UnLocked(MapItem_Attachable_Lock* /*lock*/) {
    PlaySound(SoundLockOpen);
}

// --- Moves ------------------------------------------------------------------------------------

GameplayController::MoveResult GameplayController::CheckAndMoveAnimal(MapItem_Animal* animal,
                                                                      AdvancedMatrixDirection direction,
                                                                      AdvancedMatrixVector startPos,
                                                                      bool isMoveIfHasMove) {
    // With isMoveIfHasMove false this is a dry run that only reports what a tap would do, which
    // CheckAnimalMoveable relies on; with true the result is also carried out. Without a matrix or
    // a usable direction nothing is possible and both flags stay false.
    MoveResult result;
    ItemMatrix* matrix = Matrix();
    int dx = 0;
    int dy = 0;
    if (animal == nullptr || matrix == nullptr || !StepOf(direction, dx, dy)) {
        return result;
    }

    // Three runs: the animal layer from the cell beyond the animal, the construction and the
    // attachable layers from the head cell (so items under the animal's own cells count too).
    const AdvancedMatrixVector head = animal->curMatrixPosition();
    std::vector<ScannedCell> scan;
    ScanRun(*matrix, startPos, LayerOf(MapItemType::Animal), dx, dy, scan);
    ScanRun(*matrix, head, LayerOf(MapItemType::Construction), dx, dy, scan);
    ScanRun(*matrix, head, LayerOf(MapItemType::Attachable), dx, dy, scan);
    // Distance decides which item is met first. The sort is stable, so on one cell the order of
    // the scans holds: animal layer, then construction, then attachable. An item that blocks on
    // the animal layer thus hides a key on the same cell.
    std::stable_sort(scan.begin(), scan.end(), [direction](const ScannedCell& a, const ScannedCell& b) {
        return Along(a.position, direction) < Along(b.position, direction);
    });

    const AdvancedMatrixDirection facing = animal->curMatrixDirection();
    std::vector<MapItemBase*> foods;
    std::vector<MapItemBase*> keys;
    const ScannedCell* blocker = nullptr;
    for (const ScannedCell& cell : scan) {
        MapItemBase* item = cell.item;
        if (item->itemType() == MapItemType::Ground) {
            continue;
        }
        // Food of the animal's own kind is noted before its crossability is asked, so food that
        // blocks the way is still eaten: it sets canEat and may be the blocker as well.
        if (auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(item);
            food != nullptr && food->animalType() == animal->animalType()) {
            foods.push_back(food);
            result.canEat = true;
        }
        if (dynamic_cast<MapItem_Attachable_Key*>(item) != nullptr) {
            keys.push_back(item);
        }
        // Crossing is asked with the facing the animal has now, also on a backward attempt.
        if (!item->GetCrossable(facing)) {
            blocker = &cell;
            break;
        }
    }

    // The grid edge stops nothing: without a blocker the animal stays.
    int offset = 0;
    if (blocker != nullptr) {
        // Counts the cells that can be walked before the blocker. With startPos (3,3), direction
        // LeftToRight and a blocker at (6,3) the offset is 6 - 3 = 3. A blocker under the animal's
        // own cells or at startPos gives 0 or less, so the animal stays.
        offset = Along(blocker->position, direction) - Along(startPos, direction);
        result.moved = offset > 0;
    }
    if (!isMoveIfHasMove) {
        return result;
    }

    auto removal = std::make_shared<RemovalList>();
    for (MapItemBase* item : foods) {
        removal->push_back(item->mapItemRuntimeData());
    }
    for (MapItemBase* item : keys) {
        removal->push_back(item->mapItemRuntimeData());
    }

    if (result.moved) {
        // A backward walk turns the animal round, so its tail becomes the head and the target is
        // counted from there. Forward, head (2,3) with offset 3 lands on (5,3), next to the
        // blocker at (6,3). Backward, tail (4,3), startPos (3,3) and a blocker at (0,3) also give
        // 3 and the target (1,3).
        const AdvancedMatrixVector from = direction == facing ? head : animal->GetTailPos();
        const AdvancedMatrixVector target(from.x() + dx * offset, from.y() + dy * offset, from.z());
        auto table = std::make_shared<MoveTable>(animal, MoveData(direction, target));
        if (!removal->empty()) {
            DoMoveAnimalAndRemove(table, removal);
        } else {
            DoMoveAnimal(table, true);
        }
    } else if (removal->size() == 1 && result.canEat) {
        // A single entry with canEat set has to be food, so it is eaten in place with the
        // animation. Food found together with keys goes to the last branch and leaves the board at
        // once.
        auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(removal->front()->curMapItemBase());
        if (food != nullptr && food->animalType() == animal->animalType()) {
            DoAnimalEatAndRemove(animal, food).Forget("GameplayController.DoAnimalEatAndRemove");
        } else {
            DoRemoveMapItems(removal, true);
        }
    } else if (!removal->empty()) {
        // Keys under the animal are picked up although it stays.
        DoRemoveMapItems(removal, true);
    }
    return result;
}

// Starts the walks and returns without waiting; OnAnimalMoveEnd does the rest for each. The table
// is both input and output: after a walk from (2,3) to (5,3) its entry holds (2,3) and the facing
// from before, so passing the table in again reverses the move.
void GameplayController::DoMoveAnimal(const MoveTablePtr& moveDict, bool isRecord) {
    MapGenerator* generator = _mapGenerator.Get();
    if (!moveDict || generator == nullptr) {
        return;
    }
    SetState(GameController_State::waitForAnimal);
    const std::uint64_t generation = _boardGeneration;
    for (MoveTable::Entry& entry : *moveDict) {
        MapItem_Animal* animal = entry.animal.Get();
        if (animal == nullptr) {
            continue;
        }
        const AdvancedMatrixDirection oldFacing = animal->curMatrixDirection();
        const AdvancedMatrixVector oldHead = animal->curMatrixPosition();
        // The facing has to be read before the turn, or the table would store the new one and an
        // undo would not turn the animal back.
        if (oldFacing != entry.moveData.direction) {
            animal->DoRotate180();
        }
        animal->DoAnimRun();
        ++_walksInProgress;
        generator
            ->DoMove(animal, entry.moveData.position,
                     [this, self = Platform::Ref<GameplayController>(this), mover = Platform::Ref<MapItem_Animal>(animal),
                      generation] {
                         if (self) {
                             OnAnimalMoveEnd(mover, generation);
                         }
                     })
            .Forget("GameplayController.DoMoveAnimal");
        entry.moveData = MoveData(oldFacing, oldHead);
    }
    if (isRecord) {
        // The undo runs DoMoveAnimal with recording on, so the reversed walk asks for a step of
        // its own, bound to the table that has been swapped again.
        if (UndoRedoMappingPtr step = LERecorder::TryRecord()) {
            step->Bind(
                [self = Platform::Ref<GameplayController>(this), generation](MoveTablePtr table) {
                    if (GameplayController* controller = self.Get(); controller && controller->IsCurrentBoard(generation)) {
                        controller->DoMoveAnimal(table, true);
                    }
                },
                moveDict);
        }
    }
}

void GameplayController::OnAnimalMoveEnd(Platform::Ref<MapItem_Animal> mover, std::uint64_t generation) {
    // Tested first because BeginNewBoard has already zeroed the counter, and a late end from an
    // old board must not count down a walk of the new one.
    if (!IsCurrentBoard(generation)) {
        return;
    }
    if (_walksInProgress > 0) {
        // Counted down before the animal is looked up, so an animal destroyed on its way does not
        // leave the board pending.
        --_walksInProgress;
    }
    MapItem_Animal* animal = mover.Get();
    if (animal == nullptr) {
        return;
    }
    CheckToCloseGates();
    CheckToShowKey();

    ItemMatrix* matrix = Matrix();
    const AdvancedMatrixVector ahead = animal->GetAheadMatrixPosition();
    if (matrix != nullptr && !matrix->IsOutOfSize(ahead.x(), ahead.y(), 0)) {
        for (std::int32_t z = 0; z < matrix->SizeZ(); ++z) {
            MapItemBase* item = matrix->GetItem(ahead.x(), ahead.y(), z).Get();
            if (item == nullptr) {
                continue;
            }
            switch (item->itemType()) {
                case MapItemType::Construction:
                    animal->DoAnimHitFront();
                    PlayHitEffect(animal);
                    Haptic(Platform::HapticType::HeavyImpact);
                    break;
                case MapItemType::Animal:
                    // An animal's cells are separate items that link back to it; the comparison
                    // keeps an animal from bumping into itself.
                    if (auto* sub = dynamic_cast<MapItem_Animal_Sub*>(item)) {
                        MapItem_Animal* bumped = sub->linkedAnimal();
                        if (bumped != nullptr && bumped != animal) {
                            Haptic(Platform::HapticType::MediumImpact);
                            animal->DoAnimHitFront();
                            PlayBumpedHit(animal->curMatrixDirection(), bumped);
                        }
                    }
                    break;
                case MapItemType::Obstacle_animal:
                    if (auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(item)) {
                        if (food->animalType() == animal->animalType()) {
                            animal->DoAnimEat();
                            food->DoAnim_BeingEating(BeingEatenSeconds);
                        } else {
                            animal->DoAnimHitFront();
                            PlayHitEffect(animal);
                            Haptic(Platform::HapticType::HeavyImpact);
                        }
                    }
                    break;
                default: break;
            }
        }
    }

    // The state is tested because something else, such as a tapped booster, may have replaced it
    // during the walk; that state is then kept.
    if (curGameControllerState() == GameController_State::waitForAnimal) {
        DoPlay();
    }
    CheckGameState();
}

void GameplayController::PlayBumpedHit(AdvancedMatrixDirection moverFacing, MapItem_Animal* bumped) {
    using D = AdvancedMatrixDirection;
    // Equal facings mean a blow from behind and opposite ones a blow to the front; the rest are
    // sideways. With y growing upwards, a mover going TopToBottom arrives from above, which is the
    // left of an animal facing LeftToRight.
    const D bumpedFacing = bumped->curMatrixDirection();
    if (bumpedFacing == moverFacing) {
        bumped->DoAnimHitBack();
        return;
    }
    if (bumpedFacing == AdvancedMatrixVector::GetDirection180(moverFacing)) {
        bumped->DoAnimHitFront();
        return;
    }
    // The side the blow comes from, seen from the bumped animal.
    const bool left = (moverFacing == D::TopToBottom && bumpedFacing == D::LeftToRight) ||
                      (moverFacing == D::BottomToTop && bumpedFacing == D::RightToLeft) ||
                      (moverFacing == D::LeftToRight && bumpedFacing == D::BottomToTop) ||
                      (moverFacing == D::RightToLeft && bumpedFacing == D::TopToBottom);
    const bool right = (moverFacing == D::TopToBottom && bumpedFacing == D::RightToLeft) ||
                       (moverFacing == D::BottomToTop && bumpedFacing == D::LeftToRight) ||
                       (moverFacing == D::LeftToRight && bumpedFacing == D::TopToBottom) ||
                       (moverFacing == D::RightToLeft && bumpedFacing == D::BottomToTop);
    if (left) {
        bumped->DoAnimHitLeft();
    } else if (right) {
        bumped->DoAnimHitRight();
    }
}

void GameplayController::DoMoveAnimalAndRemove(const MoveTablePtr& moveDict, const RemovalListPtr& itemRuntimeDatas) {
    // Recording is off because the walk and the removal form one step, bound below, so a single
    // undo takes back both.
    DoMoveAnimal(moveDict, false);
    const std::uint64_t generation = _boardGeneration;
    // Set when the step is undone before its removal has run: the removal is then dropped, as
    // the undo has already put the walk back.
    auto undone = std::make_shared<bool>(false);
    // The step is recorded as the walk starts, so steps stay in the order of the taps.
    if (UndoRedoMappingPtr step = LERecorder::TryRecord()) {
        // The undo callback sets the shared flag that RemoveAfterWalk reads, then walks the animal
        // back and adds the items. Items whose removal had not run are still on the board, and
        // DoAddMapItems skips them.
        step->Bind(
            [self = Platform::Ref<GameplayController>(this), generation, undone](MoveTablePtr table,
                                                                                  RemovalListPtr list) {
                GameplayController* controller = self.Get();
                if (controller == nullptr || !controller->IsCurrentBoard(generation)) {
                    return;
                }
                *undone = true;
                controller->DoMoveAnimalAndAdd(table, list);
            },
            moveDict, itemRuntimeDatas);
    }
    RemoveAfterWalk(itemRuntimeDatas, generation, undone, BoardToken())
        .Forget("GameplayController.DoMoveAnimalAndRemove");
}

Platform::Task<void> GameplayController::RemoveAfterWalk(RemovalListPtr itemRuntimeDatas, std::uint64_t generation,
                                                         std::shared_ptr<bool> undone,
                                                         Platform::CancellationToken token) {
    ++_removalsWaiting;
    Platform::Ref<GameplayController> self(this);
    std::function<bool()> walkEnded = [self] {
        GameplayController* controller = self.Get();
        return controller == nullptr || controller->curGameControllerState() != GameController_State::waitForAnimal;
    };
    auto wait = Platform::Tasks::WaitUntil(walkEnded, token);
    co_await wait;
    // The handle is tested before any member is read, and a board that has been replaced must not
    // have its new counter lowered.
    if (!self || !IsCurrentBoard(generation)) {
        co_return;
    }
    --_removalsWaiting;
    if (!*undone) {
        DoRemoveMapItems(itemRuntimeDatas, false);
    }
}

void GameplayController::DoMoveAnimalAndAdd(const MoveTablePtr& moveDict, const RemovalListPtr& itemRuntimeDatas) {
    // The mirror of DoMoveAnimalAndRemove: the items return at once, without waiting for the walk,
    // and the two methods bind each other as their reverse.
    DoMoveAnimal(moveDict, false);
    DoAddMapItems(itemRuntimeDatas, false);
    const std::uint64_t generation = _boardGeneration;
    if (UndoRedoMappingPtr step = LERecorder::TryRecord()) {
        step->Bind(
            [self = Platform::Ref<GameplayController>(this), generation](MoveTablePtr table, RemovalListPtr list) {
                if (GameplayController* controller = self.Get(); controller && controller->IsCurrentBoard(generation)) {
                    controller->DoMoveAnimalAndRemove(table, list);
                }
            },
            moveDict, itemRuntimeDatas);
    }
}

Platform::Task<void> GameplayController::DoAnimalEatAndRemove(MapItem_Animal* animal, MapItem_Obstacle_Animal* food) {
    return EatInPlace(Platform::Ref<MapItem_Animal>(animal), Platform::Ref<MapItem_Obstacle_Animal>(food),
                      _boardGeneration, BoardToken());
}

Platform::Task<void> GameplayController::EatInPlace(Platform::Ref<MapItem_Animal> animal,
                                                    Platform::Ref<MapItem_Obstacle_Animal> food,
                                                    std::uint64_t generation, Platform::CancellationToken token) {
    if (!animal || !food) {
        co_return;
    }
    SetState(GameController_State::waitForAnimal);
    animal->DoAnimEat();
    food->DoAnim_BeingEating(BeingEatenSeconds);
    // The food's record is taken now: the item object may be reused once it leaves the board.
    RuntimeDataPtr record = food->mapItemRuntimeData();
    ++_eatsInPlace;
    Platform::Ref<GameplayController> self(this);
    co_await Platform::Tasks::Delay(EatInPlaceSeconds, token);
    if (!self || !IsCurrentBoard(generation)) {
        co_return;
    }
    --_eatsInPlace;
    if (record) {
        DoRemoveMapItems(std::make_shared<RemovalList>(RemovalList{record}), true);
    }
    // Resumes only if the state is still the one set above; a booster tapped during the meal has
    // moved it to waitForUFO.
    if (curGameControllerState() == GameController_State::waitForAnimal) {
        DoPlay();
    }
}

// Starts the removal of the listed items without waiting for it to end. isRecord is false when a
// larger step, such as a walk with removal, already covers the change.
void GameplayController::DoRemoveMapItems(const RemovalListPtr& itemRuntimeDatas, bool isRecord) {
    MapGenerator* generator = _mapGenerator.Get();
    if (itemRuntimeDatas && generator != nullptr) {
        for (const RuntimeDataPtr& record : *itemRuntimeDatas) {
            if (record) {
                generator->DoRemoveItem(record).Forget("GameplayController.DoRemoveMapItems");
            }
        }
    }
    CheckToCloseGates();
    CheckToShowKey();
    if (isRecord && itemRuntimeDatas) {
        // Undo adds the items back and redo removes them; DoAddMapItems passes the same pair the
        // other way round.
        RecordMapItemsStep(itemRuntimeDatas, &GameplayController::DoAddMapItems, &GameplayController::DoRemoveMapItems);
    }
}

void GameplayController::DoAddMapItems(const RemovalListPtr& itemRuntimeDatas, bool isRecord) {
    MapGenerator* generator = _mapGenerator.Get();
    if (itemRuntimeDatas && generator != nullptr) {
        for (const RuntimeDataPtr& record : *itemRuntimeDatas) {
            // A record whose item is still on the board is not placed a second time (one whose
            // item is only finishing its eating animation is off the board already).
            if (record && !IsOnBoard(Matrix(), *record)) {
                generator->DoAddItem(record);
            }
        }
    }
    CheckToCloseGates();
    CheckToShowKey();
    if (isRecord && itemRuntimeDatas) {
        RecordMapItemsStep(itemRuntimeDatas, &GameplayController::DoRemoveMapItems, &GameplayController::DoAddMapItems);
    }
}

// Binds both directions to the same list. The operations are called with recording on, so each
// replay asks LERecorder for a step again, and a callback from an earlier board does nothing.
void GameplayController::RecordMapItemsStep(const RemovalListPtr& itemRuntimeDatas, MapItemsOperation undo,
                                            MapItemsOperation redo) {
    const std::uint64_t generation = _boardGeneration;
    if (UndoRedoMappingPtr step = LERecorder::TryRecord()) {
        Platform::Ref<GameplayController> self(this);
        auto onCurrentBoard = [self, generation](MapItemsOperation operation) {
            return [self, generation, operation](RemovalListPtr list) {
                if (GameplayController* controller = self.Get(); controller && controller->IsCurrentBoard(generation)) {
                    (controller->*operation)(list, true);
                }
            };
        };
        step->Bind(onCurrentBoard(undo), itemRuntimeDatas).Bind(onCurrentBoard(redo), itemRuntimeDatas);
    }
}

// --- Gates and keys ---------------------------------------------------------------------------

void GameplayController::CheckToCloseGates() {
    // A gate that needs a key stays shut while a key of its colour is on the board, whatever waits
    // outside. With two such keys, taking the first changes nothing; taking the second gives the
    // gate its key, and it opens if an animal is in its lane.
    MapGenerator* generator = _mapGenerator.Get();
    if (generator == nullptr) {
        return;
    }
    using KeyType = MapItem_Attachable_Key::KeyType;
    // A copy: opening and closing raise events whose handlers must not disturb the walk.
    const auto gates = generator->mapItem_Gates();
    for (const auto& entry : gates) {
        MapItem_Construction_Gate* gate = entry.Get();
        if (gate == nullptr) {
            continue;
        }
        const KeyType colour = gate->requiredKeyType();
        if (colour != KeyType::none) {
            bool keyLeft = false;
            for (const auto& key : generator->mapItem_Attachables_Keys()) {
                if (key && key->keyType() == colour) {
                    keyLeft = true;
                    break;
                }
            }
            if (keyLeft) {
                gate->SetCurKey(KeyType::none);
                gate->SetGateOpen(false);
                continue;
            }
            gate->SetCurKey(colour);
        }
        gate->SetGateOpen(!GetAnimalOutsideGate(gate).empty());
    }
}

// Looks along layer 0 from the gate's own cell: for a gate at (5,2) facing LeftToRight it reads
// (5,2), (4,2) and so on to the grid edge. An entry stands for a cell, so a long animal can appear
// several times; the callers here only ask whether the list is empty.
std::vector<MapItemBase*> GameplayController::GetAnimalOutsideGate(const MapItem_Construction_Gate* gate) const {
    std::vector<MapItemBase*> lane;
    ItemMatrix* matrix = Matrix();
    int dx = 0;
    int dy = 0;
    if (gate == nullptr || matrix == nullptr || !StepOf(gate->curMatrixDirection(), dx, dy)) {
        return lane;
    }
    // Against the gate's direction: the side the animals come from.
    const AdvancedMatrixVector start = gate->curMatrixPosition();
    AdvancedMatrixVector cell(start.x(), start.y(), 0);
    while (!matrix->IsOutOfSize(cell)) {
        MapItemBase* item = matrix->GetItem(cell).Get();
        if (item != nullptr && item->itemType() == MapItemType::Animal) {
            lane.push_back(item);
        }
        cell = AdvancedMatrixVector(cell.x() - dx, cell.y() - dy, 0);
    }
    return lane;
}

// A key is covered when any item other than ground shares its cell, on whichever layer. Without a
// matrix the answer is no.
bool GameplayController::CheckOverlapKey(const MapItem_Attachable_Key* key) const {
    ItemMatrix* matrix = Matrix();
    if (key == nullptr || matrix == nullptr) {
        return false;
    }
    const AdvancedMatrixVector cell = key->curMatrixPosition();
    for (std::int32_t z = 0; z < matrix->SizeZ(); ++z) {
        MapItemBase* item = matrix->GetItem(cell.x(), cell.y(), z).Get();
        if (item != nullptr && item != key && item->itemType() != MapItemType::Ground) {
            return true;
        }
    }
    return false;
}

void GameplayController::CheckToShowKey() {
    // Covered keys are switched off and come back when the last item on their cell has gone, so
    // this must run after changes to the board. The list is copied before the walk, as the gates
    // are.
    MapGenerator* generator = _mapGenerator.Get();
    if (generator == nullptr) {
        return;
    }
    const auto keys = generator->mapItem_Attachables_Keys();
    for (const auto& entry : keys) {
        if (MapItem_Attachable_Key* key = entry.Get()) {
            key->DoActive(!CheckOverlapKey(key));
        }
    }
}

// --- Win and stuck check ----------------------------------------------------------------------

std::optional<bool> GameplayController::CheckGameState() {
    // Taken down first, so a warning from an earlier check does not outlast the position that
    // caused it.
    SetActiveWarning(false);
    DoRefreshHelpModel();
    const std::optional<bool> result = CheckWinLose();
    // Three answers are told apart: true is a win, false is stuck and only shows the warning, and
    // no value means play goes on.
    if (result.has_value() && *result) {
        DoFinish();
        LERecorder::ClearAll();
    } else if (result.has_value()) {
        SetActiveWarning(true);
    }
    OnGameStateChecked.Invoke(result);
    return result;
}

std::optional<bool> GameplayController::CheckWinLose() {
    MapGenerator* generator = _mapGenerator.Get();
    if (generator == nullptr) {
        return std::nullopt;
    }
    // The first lane with an animal in it settles the answer as undecided, so a win needs all
    // lanes empty and all gates closed. A gate that is shut for want of its key does not count as
    // done while an animal waits outside.
    bool allClosed = true;
    for (const auto& entry : generator->mapItem_Gates()) {
        MapItem_Construction_Gate* gate = entry.Get();
        if (gate == nullptr) {
            continue;
        }
        if (!GetAnimalOutsideGate(gate).empty()) {
            return std::nullopt;
        }
        allClosed = allClosed && !gate->isOpen();
    }
    if (allClosed) {
        return true;
    }
    // A UFO booster left on the board can still clear an item, so the board is not called stuck.
    if (!generator->mapItem_Booster_UFOs().empty()) {
        return std::nullopt;
    }
    if (!CheckAnimalAnyMoveable()) {
        return false;
    }
    return std::nullopt;
}

bool GameplayController::CheckAnimalMoveable(MapItem_Animal* animal) {
    if (animal == nullptr) {
        return false;
    }
    // Uses the dry run, so nothing moves and nothing is removed; eating in place counts as a move,
    // because it clears a cell.
    const AdvancedMatrixDirection facing = animal->curMatrixDirection();
    MoveResult forward = CheckAndMoveAnimal(animal, facing, animal->GetAheadMatrixPosition(), false);
    if (forward.moved || forward.canEat) {
        return true;
    }
    MoveResult backward = CheckAndMoveAnimal(animal, AdvancedMatrixVector::GetDirection180(facing),
                                             animal->GetBehindMatrixPosition(), false);
    return backward.moved || backward.canEat;
}

bool GameplayController::CheckAnimalAnyMoveable() {
    return FirstAnimalMoveable() != nullptr;
}

MapItem_Animal* GameplayController::FirstAnimalMoveable() {
    MapGenerator* generator = _mapGenerator.Get();
    if (generator == nullptr) {
        return nullptr;
    }
    for (const auto& entry : generator->mapItem_Animals()) {
        if (MapItem_Animal* animal = entry.Get(); animal != nullptr && CheckAnimalMoveable(animal)) {
            return animal;
        }
    }
    return nullptr;
}

// --- Helps and the UFO ------------------------------------------------------------------------

bool GameplayController::UseHelp(HelpType helpType, const std::function<void()>& onUseHelpSuccess) {
    // A tap filter refuses helps outright, before the event; in a state other than playing the
    // event is still raised but the help is not given.
    if (_gameControllerRuntimeData && _gameControllerRuntimeData->HasTapFilter()) {
        return false;
    }
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->FireEventOnHelpClicked(this, helpType);
    }
    if (curGameControllerState() != GameController_State::playing) {
        return false;
    }
    if (!DoHelp(helpType)) {
        return false;
    }
    // Reached only when DoHelp accepted, so an undo with an empty stack does not report success.
    // For removeItem success comes when the choice of target begins, not when the item is gone.
    if (onUseHelpSuccess) {
        onUseHelpSuccess();
    }
    CheckGameState();
    return true;
}

bool GameplayController::DoHelp(HelpType helpType) {
    ModuleLevel::LevelModel* model = _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelModel() : nullptr;
    switch (helpType) {
        case HelpType::undo:
            if (LERecorder::undoStack().Count() < 1) {
                return false;
            }
            LERecorder::Undo();
            return true;
        case HelpType::addTime: {
            if (!_gameControllerRuntimeData) {
                return true;
            }
            const float bonus = model != nullptr ? static_cast<float>(model->helpBonusTime()) : DefaultHelpBonusTime;
            // Added to what is left: 45 seconds and the default bonus of 20 give 65.
            _gameControllerRuntimeData->SetCurRemainGameTime(this,
                                                             _gameControllerRuntimeData->curRemainGameTime() + bonus);
            return true;
        }
        case HelpType::freezeTime: {
            if (!_gameControllerRuntimeData) {
                return true;
            }
            const float freeze = model != nullptr ? static_cast<float>(model->helpFreezeTime()) : DefaultHelpFreezeTime;
            // The length replaces the earlier one instead of adding to it, and is in place before
            // the freeze flag is raised.
            _gameControllerRuntimeData->SetCurFreezeTime(this, freeze);
            _gameControllerRuntimeData->SetIsFreezeTime(this, true);
            return true;
        }
        case HelpType::removeItem: OnHelpRemoveUsed(); return true;
        default: return false;
    }
}

void GameplayController::OnHelpRemoveUsed() {
    if (curGameControllerState() == GameController_State::waitForUFO) {
        return;
    }
    SetState(GameController_State::waitForUFO);
    SetBoosterHighLight(true);
    DoRefreshHelpModel();
}

void GameplayController::SetBoosterHighLight(bool value) {
    ItemMatrix* matrix = Matrix();
    if (matrix == nullptr) {
        return;
    }
    for (std::int32_t z = 0; z < matrix->SizeZ(); ++z) {
        for (std::int32_t x = 0; x < matrix->SizeX(); ++x) {
            for (std::int32_t y = 0; y < matrix->SizeY(); ++y) {
                MapItemBase* item = matrix->GetItem(x, y, z).Get();
                if (auto* sub = dynamic_cast<MapItem_Animal_Sub*>(item)) {
                    sub->DoHighLight(value);
                } else if (auto* food = dynamic_cast<MapItem_Obstacle_Animal*>(item)) {
                    food->DoHighLight(value);
                }
            }
        }
    }
}

void GameplayController::DoBoosterUsed(MapItemBase* usedOnItem) {
    IUFOFlight& ufo = ufoController();
    // One flight at a time: further taps are ignored until the UFO has taken its target and is no
    // longer flying.
    if (ufo.isUFOing() || _ufoTargetPending || usedOnItem == nullptr) {
        return;
    }
    auto removal = std::make_shared<RemovalList>();
    if (usedOnItem->mapItemRuntimeData()) {
        removal->push_back(usedOnItem->mapItemRuntimeData());
    }
    if (MapItem_Booster_Base* booster = _curBooster.Get(); booster != nullptr && booster->mapItemRuntimeData()) {
        removal->push_back(booster->mapItemRuntimeData());
    }
    _curBooster = {};
    SetBoosterHighLight(false);
    PlaySound(SoundUfo);
    const std::uint64_t generation = _boardGeneration;
    // Set before the call, because a callback that ran inside DoUFO would clear it, and setting it
    // afterwards would leave it stuck.
    _ufoTargetPending = true;
    ufo.DoUFO(usedOnItem, [self = Platform::Ref<GameplayController>(this), generation, removal] {
        GameplayController* controller = self.Get();
        if (controller == nullptr || !controller->IsCurrentBoard(generation)) {
            return;
        }
        controller->_ufoTargetPending = false;
        // The target has been taken: a pause now resumes to play, not to another wait.
        controller->_resumeToWaitForUFO = false;
        controller->DoRemoveMapItems(removal, true);
        // Clears the removal just recorded along with the older steps, so undo cannot reach back
        // past a UFO.
        LERecorder::ClearAll();
        controller->CheckGameState();
        // A state changed by the check is kept; only a UFO wait that is still standing goes back
        // to play.
        if (controller->curGameControllerState() == GameController_State::waitForUFO) {
            controller->DoPlay();
        }
    });
}

} // namespace Pennfold::Gameplay
