// The level flow: the controller's start, loading a level and its maps, the clock, winning,
// losing, reviving and replaying.

#include "gameplay/rules/GameplayController.h"

#include <string>
#include <utility>

#include "audio/AudioChannels.h"
#include "audio/AudioDatabaseByGroup.h"
#include "gameplay/effects/VFXController.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/level/LevelMapData.h"
#include "gameplay/level/LevelModel.h"
#include "gameplay/manager/LevelManager.h"
#include "gameplay/manager/LevelModelRuntimeData.h"
#include "gameplay/undo/LERecorder.h"
#include "modules/chest/ChestManager.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/io/NumberFormat.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticHelper.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "services/firebase/FirebaseConfig.h"

namespace Pennfold::Gameplay {

namespace {

using Tovrik::AudioManager::AudioChannels;

// The progress that one load reports: 0.2 at the start, 0.4 when a download begins, 0.8 when it
// has ended and 1.0 once the map is up. A level that already holds both maps skips the middle
// steps and jumps from 0.2 to 1.0.
constexpr float LoadProgressStart = 0.2f;
constexpr float LoadProgressDownloading = 0.4f;
constexpr float LoadProgressDownloaded = 0.8f;
constexpr float LoadProgressDone = 1.0f;
constexpr float ThreeStarsBelowSeconds = 60.0f;
constexpr float TwoStarsBelowSeconds = 120.0f;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The invariant culture keeps the decimal point a dot in the log, whatever the device's language.
std::string Number(float value) {
    return Platform::NumberFormat::ToText(value, Platform::Culture::Invariant());
}

// The switch has no default, so a new reason can be flagged by the compiler here; a value outside
// the enum falls through to "Unknown".
const char* LoseReasonName(GameController_LoseReason reason) {
    switch (reason) {
        case GameController_LoseReason::Unmovable: return "Unmovable";
        case GameController_LoseReason::Timeout: return "Timeout";
    }
    return "Unknown";
}

// The arguments are taken by value because DoFinish starts this task and returns without waiting
// for it. References would point at that call's locals by the time the delay ends.
Platform::Task<void> PlaySFXLater(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audio,
                                  std::shared_ptr<const Tovrik::AudioManager::AudioClipSettings> entry, double delay,
                                  Platform::CancellationToken token) {
    co_await Platform::Tasks::Delay(delay, token);
    audio->PlaySFX(AudioChannels::Channel_General, entry);
}

} // namespace

// --- Wiring -----------------------------------------------------------------------------------

void GameplayController::SetLevelModelRuntimeData(std::shared_ptr<ModuleLevel::LevelModelRuntimeData> value) {
    // Set this before RegisterLevelFlowEvents runs: it subscribes to the object held at that
    // moment, and its removal step reaches only the object held now.
    _levelModelRuntimeData = std::move(value);
}

void GameplayController::SetHelpModelRuntimeData(std::shared_ptr<ModuleHelp::HelpModelRuntimeData> value) {
    _helpModelRuntimeData = std::move(value);
}

void GameplayController::SetTutorialRuntimeData(std::shared_ptr<ModuleTutorial::TutorialRuntimeData> value) {
    _tutorialRuntimeData = std::move(value);
}

void GameplayController::SetAnalyticHelperRuntimeData(
    std::shared_ptr<ModuleAnalytic::AnalyticHelperRuntimeData> value) {
    _analyticHelperRuntimeData = std::move(value);
}

void GameplayController::SetGroupMusicGameplay(std::shared_ptr<const AudioDatabaseByGroup> value) {
    _groupMusicGameplay = std::move(value);
}

void GameplayController::SetGameEndCameraController(GameEndCameraController* value) {
    // Only a handle is kept, not ownership, so users take the pointer afresh with Get and test it
    // for null.
    _gameEndCameraController = Platform::Ref<GameEndCameraController>(value);
}

void GameplayController::SetGameCamera(Platform::GameObject* cameraRoot, Platform::Camera* camera) {
    _gameCameraRoot = Platform::Ref<Platform::GameObject>(cameraRoot);
    _gameCamera = Platform::Ref<Platform::Camera>(camera);
}

void GameplayController::SetMapBG(Platform::GameObject* mapBG) {
    _mapBG = Platform::Ref<Platform::GameObject>(mapBG);
}

Platform::Camera* GameplayController::gameCamera() const {
    return _gameCamera.Get();
}

GameplayController::AudioChannelController_Base* GameplayController::audioChannelGamePlay() const {
    return _audioChannelGamePlay.Get();
}

// --- Shared state shortcuts -------------------------------------------------------------------

ModuleAnalytic::AnalyticHelper* GameplayController::Analytics() const {
    // Null is a normal answer, for instance in a controller wired without analytics, so callers
    // test the pointer before they log.
    return _analyticHelperRuntimeData ? _analyticHelperRuntimeData->curAnalyticHelper() : nullptr;
}

GameplayController::LevelModel* GameplayController::curLevelModel() const {
    return _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelModel() : nullptr;
}

const std::shared_ptr<const LevelMapData>& GameplayController::curLevelMapData() const {
    // The method returns a reference, so it needs an object that outlives the call when there is
    // no runtime data; the static empty pointer is that object. A caller that keeps the map across
    // a load takes a copy, as DoReplayCurSubLevel does.
    static const std::shared_ptr<const LevelMapData> none;
    return _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelMapData() : none;
}

std::int32_t GameplayController::curLevelNumber() const {
    return _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelNumber() : 0;
}

std::int32_t GameplayController::curLevelSubNumber() const {
    return _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelSubNumber() : 0;
}

void GameplayController::SetIsAllowTimer(bool value) {
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetIsAllowTimer(this, value);
    }
}

void GameplayController::SetMapItemClickable(const std::vector<MapItemBase*>& values) {
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetMapItemClickable(this, values);
    }
}

// --- Life -------------------------------------------------------------------------------------

void GameplayController::Start() {
    // With _initOnStart off, nothing is set up here and the owner has to call DoInit itself.
    if (_initOnStart) {
        DoInit().Forget("GameplayController.DoInit");
    }
}

Platform::Task<void> GameplayController::DoInit() {
    // The flag is raised before the first wait, so a second call made while the first is still
    // suspended leaves at once. Such a call completes without waiting for the setup to end;
    // _isInitialized tells when that has happened.
    if (_isInitStarted) {
        co_return;
    }
    _isInitStarted = true;
    RegisterController();
    SetState(GameController_State::init);
    if (_audioRuntimeData) {
        _audioChannelGamePlay = Platform::Ref<AudioChannelController_Base>(
            _audioRuntimeData->GetChannelControllerBase(AudioChannels::Channel_GamePlay));
    }
    // The optional parts are gathered first and awaited together, so their order in the list
    // carries no meaning. A part that is not wired is left out rather than treated as an error.
    std::vector<Platform::Task<void>> inits;
    if (_ufoInit) {
        inits.push_back(_ufoInit());
    }
    if (VFXController* vfx = _vfxController.Get()) {
        inits.push_back(vfx->DoInit());
    }
    if (MapGenerator* generator = _mapGenerator.Get()) {
        inits.push_back(generator->DoInit());
    }
    // The controller can be destroyed while the task is suspended. The handle lives in the task
    // itself, so it can still be asked afterwards, and no member may be touched before that test.
    const Platform::Ref<GameplayController> self(this);
    co_await Platform::Tasks::WhenAll(std::move(inits));
    if (!self) {
        co_return;
    }
    // Update returns early until this flag is set, so the clock cannot run on a half built
    // controller.
    _isInitialized = true;
    RegisterEvents(true);
    SetState(GameController_State::ready);
    if (AdsManager* ads = AdsManager::instance()) {
        ads->StartCount = true;
    }
}

// Subscriptions are keyed by this controller and are removed first in both cases. Calling with
// true twice therefore leaves one handler per event, and calling with false only unsubscribes.
void GameplayController::RegisterLevelFlowEvents(bool value) {
    if (_levelModelRuntimeData) {
        _levelModelRuntimeData->OnCurLevelModelChanged.RemoveOwner(this);
    }
    if (_helpModelRuntimeData) {
        _helpModelRuntimeData->OnHelpModelsChanged.RemoveOwner(this);
        _helpModelRuntimeData->OnHelpUse.RemoveOwner(this);
    }
    if (!value) {
        return;
    }
    if (_helpModelRuntimeData) {
        _helpModelRuntimeData->OnHelpModelsChanged.Add(
            this, [this](const HelpModelList& helpModels) { OnHelpModelsChanged(helpModels); });
        _helpModelRuntimeData->OnHelpUse.Add(
            this, [this](const std::shared_ptr<HelpModel>& helpModel) { OnHelpModelUse(helpModel); });
        // The event reports later changes only, so a list that was filled before this point is
        // handed over by hand. Otherwise those helps would have no usability test until the list
        // next changed.
        if (const HelpModelList* helpModels = _helpModelRuntimeData->helpModels()) {
            OnHelpModelsChanged(*helpModels);
        }
    }
    // Last: a level model that is already chosen starts loading at once.
    if (_levelModelRuntimeData) {
        _levelModelRuntimeData->OnCurLevelModelChanged.Add(
            this, [this](LevelModel* levelModel) { OnCurLevelModelChanged(levelModel); });
        OnCurLevelModelChanged(_levelModelRuntimeData->curLevelModel());
    }
}

void GameplayController::OnCurLevelModelChanged(LevelModel* levelModel) {
    // A cleared choice is ignored: the board that is running stays until another model is chosen.
    // This also lets RegisterLevelFlowEvents pass on the current model without testing it.
    if (levelModel != nullptr) {
        DoLoadLevelModel(levelModel).Forget("GameplayController.DoLoadLevelModel");
    }
}

// --- Loading ----------------------------------------------------------------------------------

void GameplayController::LeavePlaying() {
    // The clock only runs while playing; a load must not be lost on the old map's clock, nor an
    // old walk's end put the state back to playing.
    const GameController_State state = curGameControllerState();
    // Only these three states are moved to ready. Others, such as finish, lose or pause, are left
    // alone, and the banner before a second map relies on that: it reads the state left over from
    // the first map's win.
    if (state == GameController_State::playing || state == GameController_State::waitForAnimal ||
        state == GameController_State::waitForUFO) {
        SetState(GameController_State::ready);
    }
}

void GameplayController::ResetRunningMap() {
    // A level load passes here twice, once before the download so the old board stops at once, and
    // again in DoLoadLevelData, which replays and second maps enter directly. Clearing the banner
    // flag keeps DoPlay from returning to an older load's banner state, and clearing the freeze
    // lets the new map's clock run from its first frame.
    LeavePlaying();
    BeginNewBoard();
    _isBannerShown = false;
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetIsFreezeTime(this, false);
        _gameControllerRuntimeData->SetCurFreezeTime(this, 0);
    }
}

Platform::Task<void> GameplayController::DoLoadLevelModel(LevelModel* levelModel) {
    // Each load has its own progress value: the loading screen keeps reading it after this load
    // (or the controller) is gone.
    auto progress = std::make_shared<float>(LoadProgressStart);
    _loadProgress = progress;
    if (_screens) {
        _screens->TakeLoading([progress] { return *progress; });
    }
    ResetRunningMap();
    // The old level is wiped before the null test and before the download. A load that fails
    // further on thus leaves no model, map or time from the previous level behind, apart from the
    // new model set below.
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetCurLevelModel(this, nullptr);
        _gameControllerRuntimeData->SetCurLevelMapData(this, nullptr);
        _gameControllerRuntimeData->SetCurLevelGameTime(this, 0);
        _gameControllerRuntimeData->SetCurRemainGameTime(this, 0);
    }
    if (levelModel == nullptr) {
        Platform::Log::Error("[GameplayController] DoLoadLevel | levelModel == null");
        co_return;
    }
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetCurLevelModel(this, levelModel);
    }
    const Platform::Ref<GameplayController> self(this);
    const Platform::CancellationToken token = Platform::CancellationToken::FromObject(*this);
    // Either map missing is enough to fetch the pair, although only the first is played now.
    // DoPlayNext can then start the second map without a download of its own.
    if (!(levelModel->isHasMapData1() && levelModel->isHasMapData2())) {
        SetState(GameController_State::downloadingLevel);
        *progress = LoadProgressDownloading;
        co_await levelModel->DoDownloadLevelDataPair();
        if (!self) {
            co_return;
        }
        *progress = LoadProgressDownloaded;
    }
    std::shared_ptr<const LevelMapData> levelMapData1 = levelModel->levelMapData1();
    // Only the first map decides whether the level can start. A fault in the second is left for
    // DoPlayNext, which reports it when the player gets there.
    if (LevelMapData::IsNoMap(levelMapData1)) {
        Platform::Log::Error("[GameplayController] DoLoadLevel | levelDataNotCompleted == null");
        ReportMapNotLoaded(*levelModel, levelModel->levelMapData1Status());
        co_return;
    }
    // This has to come before DoLoadLevelData, which copies the level time into the remaining
    // time: a level time of 90 gives a clock that starts at 90.
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetCurLevelGameTime(this, static_cast<float>(levelModel->levelTime()));
    }
    co_await DoLoadLevelData(std::move(levelMapData1));
    if (!self) {
        co_return;
    }
    *progress = LoadProgressDone;
    if (ModuleAnalytic::AnalyticHelper* analytics = Analytics()) {
        analytics->Log_session_start();
    }
    // The loading screen stays up for a moment after the progress has reached 1.0, with the board
    // already built and play possibly started beneath it.
    co_await Platform::Tasks::Delay(LoadingHideDelaySeconds, token);
    if (_screens) {
        _screens->HideLoading();
    }
}

// Sub number 1 picks the first map's placement and any other number the second's. The 0 used for a
// board without a model never picks a set, because the null model is handled first with x and z at
// zero and the default field of view.
void GameplayController::PlaceView(LevelModel* model, std::int32_t subNumber) {
    const bool first = subNumber == 1;
    if (Platform::GameObject* root = _gameCameraRoot.Get()) {
        // The position is read, changed in x and z and written back, so the camera root keeps its
        // height.
        Platform::Vector3 position = root->GetTransform().Position();
        position.x = model != nullptr ? (first ? model->camX1() : model->camX2()) : 0.0f;
        position.z = model != nullptr ? (first ? model->camZ1() : model->camZ2()) : 0.0f;
        root->GetTransform().SetPosition(position);
    }
    if (Platform::Camera* camera = _gameCamera.Get()) {
        camera->SetFieldOfView(model != nullptr ? (first ? model->camSize1() : model->camSize2()) : DefaultCamSize);
    }
    Platform::GameObject* background = _mapBG.Get();
    // Without a model there are no background values to apply, so the background stays as the last
    // level left it.
    if (model == nullptr || background == nullptr) {
        return;
    }
    Platform::Transform& transform = background->GetTransform();
    Platform::Vector3 position = transform.Position();
    position.x = first ? model->bgX1() : model->bgX2();
    position.z = first ? model->bgZ1() : model->bgZ2();
    transform.SetPosition(position);
    // Only the turn around y comes from the level; the tilt around x and z set in the scene is
    // kept.
    Platform::Vector3 euler = transform.LocalEulerAngles();
    euler.y = first ? model->bgEulerY1() : model->bgEulerY2();
    transform.SetLocalEulerAngles(euler);
    const float scale = first ? model->bgScale1() : model->bgScale2();
    transform.SetLocalScale({scale, scale, scale});
}

Platform::Task<void> GameplayController::DoLoadLevelData(std::shared_ptr<const LevelMapData> levelData) {
    // The recorded moves belong to the board that is being replaced. GetHelpable offers the undo
    // help while the undo stack holds an entry, so leftovers would offer an undo for items that
    // are gone.
    LERecorder::ClearAll();
    ResetRunningMap();
    if (LevelMapData::IsNoMap(levelData)) {
        Platform::Log::Error("[GameplayController] DoLoadLevel | levelData == null");
        co_return;
    }
    LevelModel* model = curLevelModel();
    const std::int32_t levelNumber = model != nullptr ? model->levelNumber() : 0;
    // The sub number comes from comparing pointers, not contents, so callers must pass the model's
    // own map object. A copy of the first map would count as 2 and bring up the difficulty banner.
    // Without a model the result is 0, and the name below reads "Level 0-0".
    const std::int32_t subNumber = model == nullptr ? 0 : (levelData == model->levelMapData1() ? 1 : 2);
    if (_gameControllerRuntimeData) {
        _gameControllerRuntimeData->SetCurLevelMapData(this, levelData);
        _gameControllerRuntimeData->SetCurLevelNumber(this, levelNumber);
        _gameControllerRuntimeData->SetCurLevelSubNumber(this, subNumber);
        _gameControllerRuntimeData->SetCurLevelName(
            this, "Level " + std::to_string(levelNumber) + "-" + std::to_string(subNumber));
    }
    // Custom levels have no model and are not logged as started. A replay comes through here as
    // well, so it logs a new start.
    if (model != nullptr) {
        if (ModuleAnalytic::AnalyticHelper* analytics = Analytics()) {
            analytics->Log_level_start(levelNumber, subNumber);
        }
    }
    if (GameEndCameraController* endCamera = _gameEndCameraController.Get()) {
        endCamera->DoResetDefault();
    }
    PlaceView(model, subNumber);
    if (_gameControllerRuntimeData) {
        // Each map begins with the full level time, including the second map and any replay. Time
        // left over from the map before, or added by a revive, does not carry over.
        _gameControllerRuntimeData->SetCurRemainGameTime(this, _gameControllerRuntimeData->curLevelGameTime());
    }

    const Platform::Ref<GameplayController> self(this);
    const Platform::CancellationToken token = Platform::CancellationToken::FromObject(*this);
    Platform::Task<void> build = DoBuildBoard(levelData);
    // The build has begun this load's board; a later load begins its own, and then owns the
    // screens and the clock.
    const std::uint64_t generation = _boardGeneration;
    co_await build;
    // The handle is tested first because IsCurrentBoard may only be asked of a live controller. If
    // a later load has taken over, this one stops without touching the screens, the music or the
    // state.
    if (!self || !IsCurrentBoard(generation)) {
        co_return;
    }
    if (_screens) {
        _screens->ShowGamePlay();
    }
    SetActiveWarning(false);
    DoGameplayMusic();
    bool pausedDuringBanner = false;
    // The banner belongs to the second map and comes up again when that map is replayed. A first
    // map or a custom level goes straight on to play.
    if (subNumber == 2 && _screens && _screens->HasGamePlay()) {
        // The state stays as it was (finish after the first map's win): taps and the clock stay
        // idle while the banner is up.
        _stateUnderBanner = curGameControllerState();
        _isBannerShown = true;
        _screens->ShowDifficultySpike(DifficultySpikeSeconds);
        co_await Platform::Tasks::Delay(DifficultySpikeSeconds, token);
        if (!self || !IsCurrentBoard(generation)) {
            co_return;
        }
        _isBannerShown = false;
        // Example: the state was finish and the player pauses, so it is now pause and the result
        // is true. If the player continues before the banner ends, DoPlay puts finish back, the
        // result is false and play starts below. A pause that was already there when the banner
        // began does not count.
        pausedDuringBanner = _stateUnderBanner != GameController_State::pause &&
                             curGameControllerState() == GameController_State::pause;
    }
    // The timer is allowed even if a pause holds, because Update also requires the playing state.
    // DoPlay does not set this flag, so leaving it out here would keep the clock still after the
    // player continues.
    SetIsAllowTimer(true);
    // A pause taken during the banner holds: the pause screen's continue starts the play.
    if (!pausedDuringBanner) {
        DoPlay();
    }
    // Tutorials are offered only while the level has not been completed, and not on a custom
    // level, which has no model. The task runs on its own beside the play.
    if (model != nullptr && !model->isCompleted() && _tutorialRuntimeData) {
        if (ModuleTutorial::TutorialManager* tutorial = _tutorialRuntimeData->tutorialManager()) {
            tutorial->DoTutorialLevel(curLevelNumber()).Forget("TutorialManager.DoTutorialLevel");
        }
    }
}

void GameplayController::DoGameplayMusic() {
    AudioChannelController_Base* channel = _audioChannelGamePlay.Get();
    if (channel == nullptr) {
        return;
    }
    // The music is stopped before the group is checked, so a missing or empty group means silence
    // rather than the last map's tune.
    channel->StopAllMusic();
    if (!_groupMusicGameplay || _groupMusicGameplay->audioClipSettings().empty()) {
        return;
    }
    const auto& clips = _groupMusicGameplay->audioClipSettings();
    // The empty group was turned away above, so there is at least one clip to draw from. A clip
    // may come up twice in a row, since the last choice is not remembered.
    const int index = Platform::Random::Range(0, static_cast<int>(clips.size()));
    channel->PlayMusic(clips[static_cast<std::size_t>(index)], true, 0.0f, VolumeFadeSeconds, 0.0f, {});
}

void GameplayController::SetChannelVolumes(float value) {
    if (AudioChannelController_Base* channel = _audioChannelGamePlay.Get()) {
        channel->SetVolumeMusic(value, VolumeFadeSeconds);
        channel->SetVolumeSFX(value, VolumeFadeSeconds);
    }
}

// --- Play and the clock -----------------------------------------------------------------------

void GameplayController::DoPlay() {
    // In this branch only the state changes. The volumes and helps wait for the DoPlay that
    // DoLoadLevelData makes once the banner has ended and its flag is cleared.
    if (_isBannerShown && curGameControllerState() == GameController_State::pause) {
        // Continued before the banner ended: back to the banner's idle state until it ends.
        SetState(_stateUnderBanner);
        return;
    }
    // A UFO help already paid for keeps waiting for its target across a pause.
    const bool backToUFO = _resumeToWaitForUFO && curGameControllerState() == GameController_State::pause;
    // The flag is used once. It is read above before being cleared, and it counts only when coming
    // out of a pause, so a new map or a revive starts in plain playing.
    _resumeToWaitForUFO = false;
    SetState(backToUFO ? GameController_State::waitForUFO : GameController_State::playing);
    SetChannelVolumes(1.0f);
    // This follows SetState because GetHelpable answers false outside playing. Refreshed any
    // earlier, the help buttons would be judged by the old state.
    DoRefreshHelpModel();
}

void GameplayController::DoPause() {
    const GameController_State state = curGameControllerState();
    // The second half covers a pause on top of a pause: the state is then already pause, and
    // without it the waiting UFO would be forgotten and its use lost on continue.
    _resumeToWaitForUFO = state == GameController_State::waitForUFO ||
                          (state == GameController_State::pause && _resumeToWaitForUFO);
    SetState(GameController_State::pause);
}

void GameplayController::Update() {
    // A controller driven by hand (no DoInit) has no clock.
    if (!_isInitialized || !_gameControllerRuntimeData) {
        return;
    }
    GameControllerRuntimeData& data = *_gameControllerRuntimeData;
    // Both conditions are needed: the state stops the clock for pauses, walks and end screens,
    // while the timer flag can hold it back during play.
    if (data.curGameControllerState() != GameController_State::playing || !data.isAllowTimer()) {
        return;
    }
    const float deltaTime = static_cast<float>(Platform::Time::DeltaTime());
    if (data.isFreezeTime()) {
        // With 5 seconds of freeze left and a frame of 0.02, 4.98 is stored and the level clock
        // stands still. With 0.01 left the result is -0.01, so the freeze is set to 0 and ended.
        const float freeze = data.curFreezeTime() - deltaTime;
        if (freeze <= 0) {
            data.SetCurFreezeTime(this, 0);
            data.SetIsFreezeTime(this, false);
            // The freeze flag is already down at this point, which is what GetHelpable tests
            // before offering the freeze help again.
            DoRefreshHelpModel();
        } else {
            data.SetCurFreezeTime(this, freeze);
        }
    }
    // The flag is read a second time because the block above may just have ended the freeze. In
    // that frame the whole frame time is taken off the level clock, including the part the freeze
    // still covered.
    if (data.isFreezeTime()) {
        return;
    }
    const float remain = data.curRemainGameTime() - deltaTime;
    // The value is stored before the test and may end slightly below zero, for example 0.01 - 0.02
    // = -0.01. Losing changes the state, so the next Update does not count further down.
    data.SetCurRemainGameTime(this, remain);
    if (remain <= 0) {
        DoLoseGame(GameController_LoseReason::Timeout);
    }
}

// --- Win --------------------------------------------------------------------------------------

int GameplayController::GetStars(float consumedGameTime) {
    // Both limits are exclusive: 59.9 seconds give three stars, exactly 60 give two and exactly
    // 120 give one.
    if (consumedGameTime < ThreeStarsBelowSeconds) {
        return 3;
    }
    return consumedGameTime < TwoStarsBelowSeconds ? 2 : 1;
}

void GameplayController::DoFinish() {
    // A win can be reported more than once, by the board and by DoForceWin. The state guard keeps
    // the log entry, the sound and the win screen to one each per win.
    if (curGameControllerState() == GameController_State::finish) {
        return;
    }
    if (ModuleAnalytic::AnalyticHelper* analytics = Analytics()) {
        analytics->Log_level_win(curLevelNumber(), curLevelSubNumber());
    }
    SetState(GameController_State::finish);
    LevelModel* model = curLevelModel();
    const std::shared_ptr<const LevelMapData>& map = curLevelMapData();
    // Only the second map's win completes the level. The null test matters because a missing
    // current map would otherwise equal a missing second map.
    if (model != nullptr && map != nullptr && map == model->levelMapData2()) {
        model->SetIsCompleted();
    }
    if (_screens) {
        _screens->HideAll();
    }
    if (_audioRuntimeData) {
        if (auto entry = _audioRuntimeData->GetAudioClipSettings(WinSoundID)) {
            PlaySFXLater(_audioRuntimeData, std::move(entry), WinSoundDelaySeconds,
                         Platform::CancellationToken::FromObject(*this))
                .Forget("GameplayController.WinSound");
        }
    }
    // This fades the gameplay channel only. The win sound is played on the general channel, so it
    // is still heard after the fade.
    SetChannelVolumes(0.0f);
    if (MapGenerator* generator = _mapGenerator.Get()) {
        for (const auto& animal : generator->mapItem_Animals()) {
            if (MapItem_Animal* live = animal.Get()) {
                live->DoAnimWin();
            }
        }
    }
    // The end camera may call back after the controller has been destroyed, so the callback holds
    // a handle and then does nothing. Without an end camera the win screen comes up at once.
    const Platform::Ref<GameplayController> self(this);
    auto showWinScreen = [self] {
        if (GameplayController* controller = self.Get()) {
            controller->ShowWinScreen();
        }
    };
    if (GameEndCameraController* endCamera = _gameEndCameraController.Get()) {
        endCamera->DoEndGame(showWinScreen);
    } else {
        showWinScreen();
    }
}

void GameplayController::ShowWinScreen() {
    const float consumed = _gameControllerRuntimeData ? _gameControllerRuntimeData->consumedGameTime() : 0.0f;
    if (_screens) {
        const Platform::Ref<GameplayController> self(this);
        _screens->ShowGameWin(GetStars(consumed), [self] {
            if (GameplayController* controller = self.Get()) {
                controller->OnBtnContinueClicked();
            }
        });
    }
    LevelModel* model = curLevelModel();
    // On a first play this holds only after the second map, since DoFinish sets the mark there.
    // Winning the first map then shows the stars without an ad or a session end.
    if (model != nullptr && model->isCompleted()) {
        ShowFullAds();
        if (ModuleAnalytic::AnalyticHelper* analytics = Analytics()) {
            analytics->Log_session_end();
        }
    }
}

void GameplayController::OnBtnContinueClicked() {
    LevelModel* model = curLevelModel();
    ModuleChest::ChestManager* chest = _gameControllerRuntimeData ? _gameControllerRuntimeData->chestManager() : nullptr;
    // The chest is checked only after the second map, and the next level waits for its callback.
    // The index is raised by one for the call, so index 4 is passed as 5. Without a chest manager
    // the play goes straight on.
    if (model != nullptr && curLevelSubNumber() == 2 && chest != nullptr) {
        const Platform::Ref<GameplayController> self(this);
        chest->CheckChest(model->levelIndex() + 1, [self] {
            if (GameplayController* controller = self.Get()) {
                controller->DoPlayNext();
            }
        });
        return;
    }
    DoPlayNext();
}

void GameplayController::DoPlayNext() {
    LevelModel* model = curLevelModel();
    if (model == nullptr || curLevelMapData() == nullptr) {
        return;
    }
    // After the second map only the choice of level moves on. The load itself starts in
    // OnCurLevelModelChanged when the new model is announced, so nothing more is loaded from here.
    if (curLevelSubNumber() == 2) {
        if (ModuleLevel::LevelManager* levelManager =
                _levelModelRuntimeData ? _levelModelRuntimeData->levelManager() : nullptr) {
            levelManager->SetNextLevelModel();
        }
        return;
    }
    std::shared_ptr<const LevelMapData> levelMapData2 = model->levelMapData2();
    if (LevelMapData::IsNoMap(levelMapData2)) {
        ReportMapNotLoaded(*model, model->levelMapData2Status());
        return;
    }
    DoLoadLevelData(std::move(levelMapData2)).Forget("GameplayController.DoLoadLevelData");
}

void GameplayController::ReportMapNotLoaded(const LevelModel& model, const Platform::Result& status) {
    // The status names the map and its fault ("Level 3-2: ..."); the player gets a plain message.
    Platform::Log::Error("[GameplayController] DoLoadLevel | map not loaded: " + status.message);
    if (_screens) {
        _screens->ShowLevelNotLoaded(model.levelNumber());
    }
}

// The callback may be empty. If no ad is shown it is called at once with false; otherwise it is
// handed to the ads manager along with the request.
void GameplayController::ShowFullAds(std::function<void(bool)> onCompleteAction) {
    // The defaults stand in while there is no remote config. The reference below may point at this
    // local, so it must not be kept beyond the call.
    const FirebaseConfig defaults;
    const FirebaseConfig* fetched = _remoteConfigSource ? _remoteConfigSource() : nullptr;
    const FirebaseConfig& config = fetched != nullptr ? *fetched : defaults;
    const std::int32_t levelNumber = curLevelNumber();
    // Both limits are inclusive: with a start level of 5, level 5 already qualifies, and a
    // cooldown equal to the capping is enough.
    const bool levelReached = levelNumber >= config.AB_inter_start_level;
    Platform::Log::Info("GamePlayController|ShowFullAds|curLevelNumber:" + std::to_string(levelNumber) +
                        "|interStartLevel:" + std::to_string(config.AB_inter_start_level) + "|" +
                        TrueFalse(levelReached));
    AdsManager* ads = AdsManager::instance();
    const float cooldown = ads != nullptr ? ads->CooldownIntervalAds : 0.0f;
    const bool cooledDown = cooldown >= config.AB_inter_capping;
    Platform::Log::Info("GamePlayController|ShowFullAds|adsCurrentTime:" + Number(cooldown) +
                        "|interCapping:" + Number(config.AB_inter_capping) + "|" + TrueFalse(cooledDown));
    const bool isShowInterstitialAds = levelReached && cooledDown;
    Platform::Log::Info(std::string("GamePlayController|ShowFullAds|isShowInterstitialAds:") +
                        TrueFalse(isShowInterstitialAds));
    // The manager is tested here as well because its absence counts as a cooldown of 0, which
    // would still pass if the capping were 0.
    if (isShowInterstitialAds && ads != nullptr) {
        ads->ShowInterstitialAds(std::move(onCompleteAction), InterstitialPlacement);
    } else if (onCompleteAction) {
        onCompleteAction(false);
    }
}

// --- Lose, revive, replay ---------------------------------------------------------------------

void GameplayController::DoLoseGame(GameController_LoseReason loseReason) {
    // The first reason wins. A second loss reported while the popup is up, such as a timeout after
    // a blocked board, adds no log entry and no second popup.
    if (curGameControllerState() == GameController_State::lose) {
        return;
    }
    Platform::Log::Info(std::string("[GameplayController] DoLoseGame: ") + LoseReasonName(loseReason));
    SetState(GameController_State::lose);
    if (ModuleAnalytic::AnalyticHelper* analytics = Analytics()) {
        analytics->Log_level_fail(curLevelNumber(), curLevelSubNumber());
    }
    SetChannelVolumes(0.0f);
    if (_screens) {
        // The popup can answer long after this call, so both callbacks go through a handle. The
        // reason is captured with them because OnReviveSucceed acts differently for each.
        const Platform::Ref<GameplayController> self(this);
        _screens->ShowPopupRevive(
            loseReason,
            [self, loseReason] {
                if (GameplayController* controller = self.Get()) {
                    controller->OnReviveSucceed(loseReason);
                }
            },
            [self] {
                if (GameplayController* controller = self.Get()) {
                    controller->OnBtnReplayClicked();
                }
            });
    }
}

void GameplayController::OnReviveSucceed(GameController_LoseReason loseReason) {
    if (ModuleAnalytic::AnalyticHelper* analytics = Analytics()) {
        analytics->Log_use_rechallenge(curLevelNumber(), curLevelSubNumber());
    }
    // More time would not help a board without moves, so the current map is built anew with its
    // full time. A timeout keeps the board as it stands and only extends the clock.
    if (loseReason == GameController_LoseReason::Unmovable) {
        DoReplayCurSubLevel();
        return;
    }
    if (_gameControllerRuntimeData) {
        LevelModel* model = curLevelModel();
        const float bonus = model != nullptr ? static_cast<float>(model->reviveBonusTime()) : DefaultReviveBonusTime;
        // The bonus is added to what is left, which is zero or just below after a timeout: -0.01
        // plus a bonus of 30 gives 29.99.
        _gameControllerRuntimeData->SetCurRemainGameTime(this, _gameControllerRuntimeData->curRemainGameTime() + bonus);
    }
    // This takes the state from lose back to playing and brings back the volumes that DoLoseGame
    // faded out.
    DoPlay();
}

void GameplayController::OnBtnReplayClicked() {
    if (_screens) {
        _screens->ShowGamePlay();
    }
    DoReplay();
}

void GameplayController::DoReplay() {
    LevelModel* model = curLevelModel();
    if (model == nullptr) {
        Platform::Log::Error("[GameplayController] DoReplay | _curLevelModel == null");
        return;
    }
    // A replay returns to the first map even when the second was lost; DoReplayCurSubLevel is the
    // one that stays on the current map. A missing first map is caught and logged in
    // DoLoadLevelData.
    DoLoadLevelData(model->levelMapData1()).Forget("GameplayController.DoReplay");
}

void GameplayController::DoReplayCurSubLevel() {
    // This needs only the current map and no model, so it also works for a custom level, where
    // DoReplay stops with an error. Passing the same map object keeps the sub number right.
    std::shared_ptr<const LevelMapData> map = curLevelMapData();
    if (map == nullptr) {
        Platform::Log::Error("[GameplayController] DoReplay | _curLevelData == null");
        return;
    }
    DoLoadLevelData(std::move(map)).Forget("GameplayController.DoReplayCurSubLevel");
}

void GameplayController::DoForceWin() {
    // The forced win takes the same path as a real one, including the log entry, the completion
    // mark and the win screen.
    if (curGameControllerState() != GameController_State::finish) {
        DoFinish();
    }
}

void GameplayController::DoLoadCustomLevel() {
    if (_customLevelText.empty()) {
        return;
    }
    // The text is parsed before anything is changed, so empty or unreadable text leaves the
    // running level untouched.
    ModuleLevel::LevelMapLoadResult loaded = ModuleLevel::LevelHelper::DoLoadData(_customLevelText);
    if (!loaded || LevelMapData::IsNoMap(loaded.levelMapData)) {
        return;
    }
    if (_gameControllerRuntimeData) {
        // Without a model the board gets the default view, no banner, no tutorial and no start
        // log, and DoPlayNext has nothing to go on to after a win. The game time is set here
        // because there is no level to supply it.
        _gameControllerRuntimeData->SetCurLevelModel(this, nullptr);
        _gameControllerRuntimeData->SetCurLevelMapData(this, nullptr);
        _gameControllerRuntimeData->SetCurLevelGameTime(this, CustomLevelGameTime);
    }
    DoLoadLevelData(std::move(loaded.levelMapData)).Forget("GameplayController.DoLoadCustomLevel");
}

} // namespace Pennfold::Gameplay
