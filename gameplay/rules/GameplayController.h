#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioIDs.h"
#include "audio/AudioRuntimeData_Base.h"
#include "audio/VibrationsRuntimeData.h"
#include "foundation/grid/AdvancedMatrixDirection.h"
#include "foundation/grid/AdvancedMatrixVector.h"
#include "foundation/singleton/SceneSingleton.h"
#include "gameplay/animals/MapItem_Animal.h"
#include "gameplay/camera/GameEndCameraController.h"
#include "gameplay/generator/MapGenerator.h"
#include "gameplay/items/MapItemRuntimeData.h"
#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Attachable_Lock.h"
#include "gameplay/items/MapItem_Booster_Base.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/rules/IHelpModelLink.h"
#include "gameplay/rules/ILevelFlowScreens.h"
#include "gameplay/rules/IUFOFlight.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/state/GameController_State.h"
#include "gameplay/undo/MoveData.h"
#include "modules/help/HelpType.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/world/Camera.h"

class LevelMapData;
struct FirebaseConfig;

namespace Tovrik::AudioManager {
class AudioDatabaseByGroup;
}
namespace Pennfold::ModuleLevel {
class LevelModel;
class LevelModelRuntimeData;
} // namespace Pennfold::ModuleLevel
namespace Pennfold::ModuleHelp {
class HelpModel;
class HelpModelRuntimeData;
} // namespace Pennfold::ModuleHelp
namespace Pennfold::ModuleTutorial {
class TutorialRuntimeData;
}
namespace Pennfold::ModuleAnalytic {
class AnalyticHelper;
class AnalyticHelperRuntimeData;
} // namespace Pennfold::ModuleAnalytic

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
//
// The level flow (GameplayController_LevelFlow.cpp) runs one level in the gameplay scene: it
// loads the current level model behind the loading screen, plays its two maps on the clock and
// runs the win, lose, revive and replay flows with their screens. The help binding
// (GameplayController_Helps.cpp) tells the help module when each help can be used and applies a
// help the player uses.
class GameplayController : public Tovrik::Singleton::SceneSingleton<GameplayController> {
public:
    using AdvancedMatrixDirection = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    using AdvancedMatrixVector = Tovrik::AdvancedMatrix::AdvancedMatrixVector;
    using RuntimeDataPtr = std::shared_ptr<MapItemRuntimeData>;
    // A removal list: the records of the items to take off or put back on the board.
    using RemovalList = std::vector<RuntimeDataPtr>;
    using RemovalListPtr = std::shared_ptr<RemovalList>;
    using HelpType = ModuleHelp::HelpType;
    using LevelModel = ModuleLevel::LevelModel;
    using HelpModel = ModuleHelp::HelpModel;
    using HelpModelList = std::vector<std::shared_ptr<HelpModel>>;
    using AudioChannelController_Base = Tovrik::AudioManager::AudioChannelController_Base;
    using AudioDatabaseByGroup = Tovrik::AudioManager::AudioDatabaseByGroup;
    // The remote-configuration record the interstitial check reads; none: its defaults.
    using RemoteConfigSource = std::function<const FirebaseConfig*()>;
    using UFOInit = std::function<Platform::Task<void>()>;

    // Seconds on the clock without a level model (the custom map).
    static constexpr float CustomLevelGameTime = 180.0f;
    // The revive's bonus without a level model.
    static constexpr float DefaultReviveBonusTime = 60.0f;
    // The camera's field of view without a level model.
    static constexpr float DefaultCamSize = 83.0f;
    static constexpr float DifficultySpikeSeconds = 2.0f;
    static constexpr double WinSoundDelaySeconds = 0.8;
    static constexpr float VolumeFadeSeconds = 1.0f;
    static constexpr double LoadingHideDelaySeconds = 0.25;
    static constexpr const char* WinSoundID = Tovrik::AudioManager::AudioIDs::GAMEPLAY_GENERAL_Sound_Win_Animal;
    static constexpr const char* InterstitialPlacement = "lose_game";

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
    // Shows or hides the in-level screen's no-move warning (in addition to the screens' warning).
    void SetWarningView(std::function<void(bool)> setActiveWarning) { _setActiveWarning = std::move(setActiveWarning); }
    // --- Level flow wiring (scene settings, set before the controller starts). ---
    // With true, the controller runs DoInit when it starts (the gameplay scene); a controller
    // driven by hand (the board simulator, rule tests) leaves it off.
    void SetInitOnStart(bool value) { _initOnStart = value; }
    void SetLevelModelRuntimeData(std::shared_ptr<ModuleLevel::LevelModelRuntimeData> value);
    void SetHelpModelRuntimeData(std::shared_ptr<ModuleHelp::HelpModelRuntimeData> value);
    void SetTutorialRuntimeData(std::shared_ptr<ModuleTutorial::TutorialRuntimeData> value);
    void SetAnalyticHelperRuntimeData(std::shared_ptr<ModuleAnalytic::AnalyticHelperRuntimeData> value);
    void SetGroupMusicGameplay(std::shared_ptr<const AudioDatabaseByGroup> value);
    void SetGameEndCameraController(GameEndCameraController* value);
    void SetGameCamera(Platform::GameObject* cameraRoot, Platform::Camera* camera);
    void SetMapBG(Platform::GameObject* mapBG);
    void SetCustomLevelText(std::string value) { _customLevelText = std::move(value); }
    void SetScreens(std::shared_ptr<ILevelFlowScreens> screens) { _screens = std::move(screens); }
    void SetHelpModelLink(std::shared_ptr<IHelpModelLink> link) { _helpModelLink = std::move(link); }
    void SetRemoteConfigSource(RemoteConfigSource source) { _remoteConfigSource = std::move(source); }
    // The UFO's own start, run with the other pieces' in DoInit.
    void SetUFOInit(UFOInit init) { _ufoInit = std::move(init); }

    MapGenerator* mapGenerator() const { return _mapGenerator.Get(); }
    const std::shared_ptr<GameControllerRuntimeData>& gameControllerRuntimeData() const {
        return _gameControllerRuntimeData;
    }
    IUFOFlight& ufoController();
    Platform::Camera* gameCamera() const;
    AudioChannelController_Base* audioChannelGamePlay() const;

    // --- Registration and the items' static events. ---
    // Registers this controller in the shared state (its guarded setters then accept it).
    void RegisterController();
    // Removes every subscription to the items' tap, gate and lock events and, with true, adds
    // them again; so none is ever doubled.
    void RegisterEvents(bool value);
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The clock.
    void Update() override;

    // --- Level flow. ---
    // Registers the controller, takes the gameplay audio channel, starts the UFO, the hit effects
    // and the map generator side by side, registers the events (which hands the current level
    // model to the level load) and ends ready; the interstitial cooldown then counts.
    Platform::Task<void> DoInit();
    bool isInitialized() const { return _isInitialized; }
    // Loads a level model's first map behind the loading screen.
    Platform::Task<void> DoLoadLevelModel(LevelModel* levelModel);
    // Loads one map as the running sub-level (first, second, a replay or the custom map).
    Platform::Task<void> DoLoadLevelData(std::shared_ptr<const LevelMapData> levelData);
    // The level load's progress, 0.2 to 1, as the loading screen reads it.
    float levelLoadProgress() const { return *_loadProgress; }

    GameController_State curGameControllerState() const;
    // State playing (back to waiting for a UFO target when the pause came during that wait);
    // the gameplay channel's volumes rise to 1; refreshes the helps. A pause continued while the
    // second map's banner is still up goes back to the banner's idle state: play starts when the
    // banner ends.
    void DoPlay();
    // State pause; nothing else.
    void DoPause();
    // The win of the running map: analytics, state finish (once), completion of a second map,
    // the screens down, the win sound, the animals' win animation and the end camera, then the
    // win screen.
    void DoFinish();
    // 3 stars below 60 s used, 2 below 120 s, else 1.
    static int GetStars(float consumedGameTime);
    // The win screen's continue: the chest check after a second map, then DoPlayNext.
    void OnBtnContinueClicked();
    // The next map, or the next level after a second map. A second map that cannot be played is
    // reported as a level that could not be loaded.
    void DoPlayNext();
    // The interstitial decision; onCompleteAction (optional) gets false when nothing is shown.
    void ShowFullAds(std::function<void(bool)> onCompleteAction = {});
    void DoLoseGame(GameController_LoseReason loseReason);
    // The revive popup's grant: Unmovable replays the map, Timeout adds the revive bonus and plays.
    void OnReviveSucceed(GameController_LoseReason loseReason);
    // The revive popup's replay: the in-level screen and the first map again.
    void OnBtnReplayClicked();
    void DoReplay();
    void DoReplayCurSubLevel();
    void DoForceWin();
    void DoLoadCustomLevel();
    // The tutorials stop and restart the clock, and restrict taps to the listed items.
    void SetIsAllowTimer(bool value);
    void SetMapItemClickable(const std::vector<MapItemBase*>& values);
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
    // The help buttons shown by the tutorial flags, then every help model's refresh.
    void DoRefreshHelpModel();
    // Whether the help can be used now.
    bool GetHelpable(HelpType helpType) const;
    // Binds every model's availability to GetHelpable of its own type.
    void OnHelpModelsChanged(const HelpModelList& helpModels);
    // The help module's use request: the help is applied and paid for on success.
    void OnHelpModelUse(const std::shared_ptr<HelpModel>& helpModel);
    void OnHelpRemoveUsed();
    void SetBoosterHighLight(bool value);
    void DoBoosterUsed(MapItemBase* usedOnItem);
    MapItem_Booster_Base* curBooster() const { return _curBooster.Get(); }

private:
    using ItemMatrix = MapGenerator::ItemMatrix;

    void RegisterLevelFlowEvents(bool value);
    void OnCurLevelModelChanged(LevelModel* levelModel);
    // The level load's reset of the running map: its late steps, booster and UFO, the freeze.
    void ResetRunningMap();
    void LeavePlaying();
    void PlaceView(LevelModel* model, std::int32_t subNumber);
    // A map of the level that cannot be played: the log names the map and its fault, and the
    // player is told and taken home.
    void ReportMapNotLoaded(const LevelModel& model, const Platform::Result& status);
    void DoGameplayMusic();
    void SetChannelVolumes(float value);
    void ShowWinScreen();
    void SetActiveWarning(bool value);
    ModuleAnalytic::AnalyticHelper* Analytics() const;
    LevelModel* curLevelModel() const;
    const std::shared_ptr<const LevelMapData>& curLevelMapData() const;
    std::int32_t curLevelNumber() const;
    std::int32_t curLevelSubNumber() const;
    bool IsHelpTutorialed(HelpType helpType) const;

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

    bool _initOnStart = false;
    bool _isInitStarted = false;
    bool _isInitialized = false;
    std::shared_ptr<ModuleLevel::LevelModelRuntimeData> _levelModelRuntimeData;
    std::shared_ptr<ModuleHelp::HelpModelRuntimeData> _helpModelRuntimeData;
    std::shared_ptr<ModuleTutorial::TutorialRuntimeData> _tutorialRuntimeData;
    std::shared_ptr<ModuleAnalytic::AnalyticHelperRuntimeData> _analyticHelperRuntimeData;
    std::shared_ptr<const AudioDatabaseByGroup> _groupMusicGameplay;
    Platform::Ref<GameEndCameraController> _gameEndCameraController;
    Platform::Ref<Platform::GameObject> _gameCameraRoot;
    Platform::Ref<Platform::Camera> _gameCamera;
    Platform::Ref<Platform::GameObject> _mapBG;
    std::string _customLevelText;
    std::shared_ptr<ILevelFlowScreens> _screens;
    std::shared_ptr<IHelpModelLink> _helpModelLink;
    RemoteConfigSource _remoteConfigSource;
    UFOInit _ufoInit;
    Platform::Ref<AudioChannelController_Base> _audioChannelGamePlay;
    // Shared with the loading screen's progress function, which may outlive the controller.
    std::shared_ptr<float> _loadProgress = std::make_shared<float>(0.0f);
    // The help models handed over last; none before the first list.
    std::optional<HelpModelList> _helpModels;
    // A pause that came while a UFO waited for its target: DoPlay goes back to that wait.
    bool _resumeToWaitForUFO = false;
    // While the second map's difficulty banner is up, and the state it holds (taps and the clock
    // idle) until the banner ends; a pause then continued goes back to it.
    bool _isBannerShown = false;
    GameController_State _stateUnderBanner = GameController_State::none;

    std::uint64_t _boardGeneration = 0;
    std::unique_ptr<Platform::CancellationTokenSource> _boardCts;
    int _walksInProgress = 0;
    int _removalsWaiting = 0;
    int _eatsInPlace = 0;
    bool _ufoTargetPending = false;
};

} // namespace Pennfold::Gameplay
