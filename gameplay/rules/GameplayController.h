#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "audio/VibrationsRuntimeData.h"
#include "foundation/grid/AdvancedMatrixDirection.h"
#include "foundation/grid/AdvancedMatrixVector.h"
#include "foundation/singleton/SceneSingleton.h"
#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/items/MapItemRuntimeData.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/items/MapItem_Booster_Base.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/rules/IUFOFlight.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/state/GameController_State.h"
#include "gameplay/undo/MoveData.h"
#include "modules/help/HelpType.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

class LevelMapData;

namespace Pennfold::Gameplay {

class VFXController;

// Runs the puzzle on the board the map generator built: what a tap on an animal, a key, food or
// a UFO booster does, the walks, eating, key pick-ups, locks and gates, and the win and stuck
// check after every walk. Every board change goes through four operations (move, move with
// removal, remove items, add items), each of which records its own undo step.
//
// Every step that finishes later (a walk's end, the removal waiting for a walk, an eat in place,
// a UFO's abduction) belongs to the board it started on: building a new board cancels them, and
// each also checks the board generation it captured, because pooled items are reused by the new
// board. Undo steps of an old board do nothing on a new one.
class GameplayController : public Tovrik::Singleton::SceneSingleton<GameplayController> {
public:
    using AdvancedMatrixDirection = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    using AdvancedMatrixVector = Tovrik::AdvancedMatrix::AdvancedMatrixVector;
    using RuntimeDataPtr = std::shared_ptr<MapItemRuntimeData>;
    // A removal list: the records of the items to take off or put back on the board.
    using RemovalList = std::vector<RuntimeDataPtr>;
    using RemovalListPtr = std::shared_ptr<RemovalList>;
    using HelpType = ModuleHelp::HelpType;

    // The outcome of a move attempt.
    struct MoveResult {
        bool moved = false;
        bool canEat = false;
    };

    GameplayController() = default;
    GameplayController(const GameplayController&) = delete;
    GameplayController& operator=(const GameplayController&) = delete;
    ~GameplayController() override;

    // --- Scene wiring, set before play. ---
    void SetMapGenerator(MapGenerator* mapGenerator) { _mapGenerator = Platform::Ref<MapGenerator>(mapGenerator); }
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> runtimeData) {
        _gameControllerRuntimeData = std::move(runtimeData);
    }
    void SetAudioRuntimeData(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntimeData) {
        _audioRuntimeData = std::move(audioRuntimeData);
    }
    void SetVibrationsRuntimeData(std::shared_ptr<ModuleVibrations::VibrationsRuntimeData> vibrationsRuntimeData) {
        _vibrationsRuntimeData = std::move(vibrationsRuntimeData);
    }
    void SetVFXController(VFXController* vfxController);
    // The UFO; without one a timed flight without a model is used.
    void SetUFOController(IUFOFlight* ufo) { _ufo = ufo; }
    // Shows or hides the in-level screen's no-move warning.
    void SetWarningView(std::function<void(bool)> setActiveWarning) { _setActiveWarning = std::move(setActiveWarning); }

    MapGenerator* mapGenerator() const { return _mapGenerator.Get(); }
    const std::shared_ptr<GameControllerRuntimeData>& gameControllerRuntimeData() const {
        return _gameControllerRuntimeData;
    }
    IUFOFlight& ufoController();

    // --- Registration and the items' static events. ---
    // Registers this controller in the shared state (its guarded setters then accept it).
    void RegisterController();
    // Removes every subscription to the items' tap, gate and lock events and, with true, adds
    // them again; so none is ever doubled.
    void RegisterEvents(bool value);
    void OnDisable() override;
    void OnDestroy() override;

    // --- State. ---
    GameController_State curGameControllerState() const;
    // State playing; refreshes the helps.
    void DoPlay();
    // State pause; nothing else.
    void DoPause();
    // The win: state finish (once) and the animals' win animation.
    void DoFinish();
    bool isWarningShown() const { return _isWarningShown; }

    // --- Board building. ---
    // Starts a new board generation: every late step of the old board is cancelled, a picked
    // booster is dropped (its highlight off) and the UFO is put back.
    void BeginNewBoard();
    // BeginNewBoard, the map generator's build, then the gate and key refresh.
    Platform::Task<void> DoBuildBoard(std::shared_ptr<const LevelMapData> levelMapData);
    std::uint64_t boardGeneration() const { return _boardGeneration; }
    // True while a walk, the removal after one, an eat in place or a UFO flight of the current
    // board is still to finish.
    bool HasPendingBoardSteps() const;

    // --- Taps. ---
    void OnAnimalClicked(MapItem_Animal* animal);
    void OnKeyClicked(MapItem_Attachable_Key* key);
    void OnObstacleAnimalClicked(MapItem_Obstacle_Animal* food);
    void OnBoosterClicked(MapItem_Booster_Base* booster);
    void OnGateOpen(MapItem_Construction_Gate* gate);
    void OnGateClosed(MapItem_Construction_Gate* gate);
    void OnLock_Locked(MapItem_Attachable_Lock* lock);
    void OnLock_UnLocked(MapItem_Attachable_Lock* lock);

    // --- Moves. ---
    // Scans from startPos (the cell beyond the animal's end that leads in direction) and, when
    // isMoveIfHasMove is set, performs the move, the eat in place or the pick-up it finds.
    MoveResult CheckAndMoveAnimal(MapItem_Animal* animal, AdvancedMatrixDirection direction,
                                  AdvancedMatrixVector startPos, bool isMoveIfHasMove);
    void DoMoveAnimal(const MoveTablePtr& moveDict, bool isRecord = true);
    void DoMoveAnimalAndRemove(const MoveTablePtr& moveDict, const RemovalListPtr& itemRuntimeDatas);
    void DoMoveAnimalAndAdd(const MoveTablePtr& moveDict, const RemovalListPtr& itemRuntimeDatas);
    Platform::Task<void> DoAnimalEatAndRemove(MapItem_Animal* animal, MapItem_Obstacle_Animal* food);
    void DoRemoveMapItems(const RemovalListPtr& itemRuntimeDatas, bool isRecord = true);
    void DoAddMapItems(const RemovalListPtr& itemRuntimeDatas, bool isRecord);

    // --- Gates and keys. ---
    void CheckToCloseGates();
    // The animal cells of the gate's lane, nearest first.
    std::vector<MapItemBase*> GetAnimalOutsideGate(const MapItem_Construction_Gate* gate) const;
    void CheckToShowKey();
    bool CheckOverlapKey(const MapItem_Attachable_Key* key) const;

    // --- Win and stuck check. ---
    // true for a win, false for a stuck board, no value while undecided.
    std::optional<bool> CheckGameState();
    std::optional<bool> CheckWinLose();
    bool CheckAnimalMoveable(MapItem_Animal* animal);
    bool CheckAnimalAnyMoveable();
    MapItem_Animal* FirstAnimalMoveable();
    // Raised with the outcome of every CheckGameState.
    Platform::Event<std::optional<bool>> OnGameStateChecked;

    // --- Helps and the UFO. ---
    // The board side of a help use: ignored under a tap filter; OnHelpClicked; only while
    // playing, the help is applied, and on success onUseHelpSuccess runs (the help's count drops)
    // and the win and stuck check follows. Returns whether the help was applied.
    bool UseHelp(HelpType helpType, const std::function<void()>& onUseHelpSuccess = {});
    bool DoHelp(HelpType helpType);
    // Raised by DoRefreshHelpModel; the help buttons read their availability again.
    Platform::Event<> OnRefreshHelpModel;
    void DoRefreshHelpModel();
    void OnHelpRemoveUsed();
    void SetBoosterHighLight(bool value);
    void DoBoosterUsed(MapItemBase* usedOnItem);
    MapItem_Booster_Base* curBooster() const { return _curBooster.Get(); }

private:
    using ItemMatrix = MapGenerator::ItemMatrix;

    ItemMatrix* Matrix() const;
    void SetState(GameController_State value);
    void FireMapItemTypeClicked(MapItemType type);
    void PlaySound(const char* audioID);
    void Haptic(Platform::HapticType type);
    void PlayHitEffect(MapItem_Animal* animal);
    std::int32_t LayerOf(MapItemType type) const;
    Platform::CancellationToken BoardToken() const;
    bool IsCurrentBoard(std::uint64_t generation) const { return generation == _boardGeneration; }
    using MapItemsOperation = void (GameplayController::*)(const RemovalListPtr&, bool);
    // Records one undo step over itemRuntimeDatas: undo and redo run on them only while the
    // board they were recorded on is still the current one.
    void RecordMapItemsStep(const RemovalListPtr& itemRuntimeDatas, MapItemsOperation undo, MapItemsOperation redo);
    void OnAnimalMoveEnd(Platform::Ref<MapItem_Animal> animal, std::uint64_t generation);
    static void PlayBumpedHit(AdvancedMatrixDirection moverFacing, MapItem_Animal* bumped);
    Platform::Task<void> RemoveAfterWalk(RemovalListPtr itemRuntimeDatas, std::uint64_t generation,
                                         std::shared_ptr<bool> undone, Platform::CancellationToken token);
    Platform::Task<void> EatInPlace(Platform::Ref<MapItem_Animal> animal, Platform::Ref<MapItem_Obstacle_Animal> food,
                                    std::uint64_t generation, Platform::CancellationToken token);

    Platform::Ref<MapGenerator> _mapGenerator;
    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<ModuleVibrations::VibrationsRuntimeData> _vibrationsRuntimeData;
    Platform::Ref<VFXController> _vfxController;
    IUFOFlight* _ufo = nullptr;
    std::unique_ptr<IUFOFlight> _defaultUfo;
    std::function<void(bool)> _setActiveWarning;
    bool _isWarningShown = false;
    Platform::Ref<MapItem_Booster_Base> _curBooster;
    bool _eventsRegistered = false;

    std::uint64_t _boardGeneration = 0;
    std::unique_ptr<Platform::CancellationTokenSource> _boardCts;
    int _walksInProgress = 0;
    int _removalsWaiting = 0;
    int _eatsInPlace = 0;
    bool _ufoTargetPending = false;
};

} // namespace Pennfold::Gameplay
