/*
 * Runs the game's startup and its scene changes. Awake loads the user record, Start puts up the
 * loading screen and launches DoInit, which brings the services up one after another, moves
 * _curProgress from 0 to 1 for the loading bar and ends on Home. Later DoPlay and DoGoHome swap
 * scenes: both go through DoLoadScene, which leaves its operation in _sceneLoad, and then
 * WaitSceneActivated, which takes it out again. They share _isChangingScene, so one change runs at
 * a time.
 */
#include "shell/app/GameManager.h"

#include <functional>
#include <string>
#include <utility>

#include "foundation/log/LogV2.h"
#include "foundation/storage/FilesManager.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/firebase/FirebaseManager.h"
#include "services/iap/IAPManager.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/screens/UILoading.h"

using Platform::CancellationToken;
using Platform::Task;
using Velloc::GUI::GUIParameter;
using Velloc::Services::AnalyticService;
using Velloc::Services::AppsFlyerService;
using Velloc::Services::FirebaseManager;

namespace {

constexpr int TargetFrameRate = 60;
// A held scene load stops at this progress; the loading bar shows it as full.
constexpr float HeldLoadProgress = Platform::SceneManager::HeldProgress;

// These three helpers look the manager up on each call and do nothing when there is none, so
// startup and scene changes also run without screens.
void ShowGUI(int index, const GUIParameter& parameter = {}) {
    if (GUIManager* manager = GUIManager::instance()) {
        manager->ShowGUI(index, parameter);
    }
}
void HideGUI(int index) {
    if (GUIManager* manager = GUIManager::instance()) {
        manager->HideGUI(index, GUIParameter{});
    }
}
void HideAllGUI() {
    if (GUIManager* manager = GUIManager::instance()) {
        manager->HideAllGUI();
    }
}
// Hands the loading screen a function instead of a number, so a single ShowGUI call serves a value
// that keeps changing.
GUIParameter LoadingParameter(std::function<float()> getProgress) {
    auto data = std::make_shared<UILoading::Data>();
    data->GetProgress = std::move(getProgress);
    return GUIParameter{data};
}

} // namespace

// The three setters store a Ref, which DoInit tests for null when it reaches the step concerned.
// An object has to be set before that step, or the step is skipped with a warning.
void GameManager::SetGameInitializer(Tovrik::GameInitializer::GameInitializer* gameInitializer) {
    _gameInitializer = Platform::Ref<Tovrik::GameInitializer::GameInitializer>(gameInitializer);
}
void GameManager::SetAudioManager(Tovrik::AudioManager::AudioManager_Base* audioManager) {
    _audioManager = Platform::Ref<Tovrik::AudioManager::AudioManager_Base>(audioManager);
}
void GameManager::SetLevelManager(Pennfold::ModuleLevel::LevelManager* levelManager) {
    _levelManager = Platform::Ref<Pennfold::ModuleLevel::LevelManager>(levelManager);
}

// Ties a wait to the life of this game object; the coroutines below pass the token to each wait
// they start themselves.
CancellationToken GameManager::LifetimeToken() const { return CancellationToken::FromObject(GetGameObject()); }

void GameManager::Awake() {
    MonoSingleton<GameManager>::Awake();
    // The base Awake has to run first, because it settles which object instance() returns. A
    // duplicate leaves here before it can load the record again or replace the shared one.
    if (instance() != this) {
        return; // a second manager; it is on its way out
    }
    if (!_userData) {
        _userData = std::make_shared<Pennfold::UserData>();
    }
    // The record is loaded and shared before any component of the first scene starts. Its saves
    // come after every change, so they are written off the frame. Saves an earlier run was killed
    // in left their temporary files; those go first.
    Tovrik::FilesManager::FilesManager::RemoveLeftTemporaries();
    _userData->SelfLoad();
    // Shared only after the load, so readers of the static record do not see it still unfilled.
    _userData->SetToStatic();
    _userData->SetSavesInBackground(true);
}

void GameManager::Start() {
    Platform::Application::SetTargetFrameRate(TargetFrameRate);
    Platform::Application::SetRunInBackground(true);
    Platform::Application::SetScreenNeverSleeps(true);
    Platform::Log::SetEnabled(_isDebug);

    _curProgress = 0;
    ShowGUI(GUIName::UILoadingHandler,
            LoadingParameter(UILoading::Data::ProgressOf(Platform::Ref<GameManager>(this),
                                                         [](const GameManager& manager) { return manager.GetProgress(); })));
    // Start cannot await, so the task is let go and startup continues across later frames while
    // the loading screen is up.
    DoInit().Forget("GameManager.DoInit");
}

// Gives the loading bar a chance to draw the value just set. If it was set in the update of frame
// 100, the first wait ends with the count still at 100 and a second one runs to the end of frame
// 101. If the first wait already ends in frame 101, the counts differ and it is enough.
Task<void> GameManager::FrameWait(CancellationToken token) {
    long frame = Platform::Time::FrameCount();
    co_await Platform::Tasks::EndOfFrame(token);
    if (Platform::Time::FrameCount() == frame) {
        // Resumed at the end of the frame whose update set the value: hold it through the next
        // frame's update too.
        co_await Platform::Tasks::EndOfFrame(token);
    }
}

Task<void> GameManager::DoInit() {
    CancellationToken token = LifetimeToken();

    LogV2::General::Log("[GameManager]DoInit");
    _curProgress = 0;
    co_await ICheckInitFirebase(token);
    _curProgress = 0.1f;
    co_await FrameWait(token);

    // Has to come before the AppsFlyer and ads steps: it fills _firebaseRemoteConfig, which both
    // of them dereference without a test.
    co_await ICheckRemoteConfig(token);
    _curProgress = 0.2f;
    co_await FrameWait(token);

    CheckFirstOpenDate();
    _curProgress = 0.3f;
    co_await FrameWait(token);

    if (Tovrik::AudioManager::AudioManager_Base* audioManager = _audioManager.Get()) {
        // Awaited to its end, so the bar stays at 0.3 until the audio is done.
        co_await audioManager->DoInit();
    } else {
        LogV2::General::LogWarning("[GameManager]DoInit|no audio manager, going on without it");
    }
    _curProgress = 0.4f;
    co_await FrameWait(token);

    if (Tovrik::GameInitializer::GameInitializer* initializer = _gameInitializer.Get()) {
        // Started without awaiting it, so that the loop below can turn its progress into bar
        // movement.
        initializer->DoInit().Forget("GameInitializer.DoInit");
        // The object can be destroyed during any wait below, so from here on it is reached through
        // this Ref and not the raw pointer.
        Platform::Ref<Tovrik::GameInitializer::GameInitializer> initializerRef(initializer);
        // The pipeline counts a failed service as finished, so this wait ends; a pipeline gone
        // with its object ends it too.
        while (initializerRef && !initializerRef->isInitialized()) {
            // Maps the pipeline's own progress onto the stretch from 0.5 to 0.6: halfway, 0.5,
            // shows as 0.55.
            _curProgress = 0.5f + 0.1f * initializerRef->GetProgress();
            co_await FrameWait(token);
        }
        // Read once more, since progress may have moved after the last pass; a destroyed pipeline
        // counts as 1 and gives 0.6.
        _curProgress = 0.5f + 0.1f * (initializerRef ? initializerRef->GetProgress() : 1.0f);
    } else {
        LogV2::General::LogWarning("[GameManager]DoInit|no service initializer, going on without it");
        _curProgress = 0.6f;
    }
    co_await FrameWait(token);

    if (AppsFlyerService* appsFlyer = AppsFlyerService::instance()) {
        appsFlyer->Init(_firebaseRemoteConfig->AppsflyerInfo.AppKey, _firebaseRemoteConfig->AppsflyerInfo.AppId, false,
                        false);
    }
    _curProgress = 0.6f;
    co_await FrameWait(token);

    // Comes after the AppsFlyer step because it passes on the AppsFlyer id.
    if (AdsManager* ads = AdsManager::instance()) {
        ads->Init(_firebaseRemoteConfig->IronsourceAdsData.KeyAndroid, AnalyticService::GetAppsFlyerId());
    }
    _curProgress = 0.7f;
    co_await FrameWait(token);

    if (IAPManager* iap = IAPManager::instance()) {
        // No callback is given and nothing waits for the store, so Home may appear while
        // IsStoreReady is still false.
        iap->Init();
    }
    _curProgress = 0.8f;
    co_await FrameWait(token);

    LogV2::General::Log("[GameManager]DoInit|_gameInitializer.isInitialized");
    if (Pennfold::ModuleLevel::LevelManager* levelManager = _levelManager.Get()) {
        levelManager->SetFirstLevelModel();
    } else {
        LogV2::General::LogWarning("[GameManager]DoInit|no level manager, no first level chosen");
    }
    _curProgress = 0.9f;
    co_await FrameWait(token);

    _curProgress = 1;
    // Keeps the full bar on screen for a moment before Home replaces it.
    co_await Platform::Tasks::Delay(HomeDelaySeconds, token);

    HideGUI(GUIName::UILoadingHandler);
    ShowGUI(GUIName::UIHomeHandler);
    // Set last, after Home has been asked for.
    _isStartupDone = true;
}

Task<void> GameManager::ICheckInitFirebase(CancellationToken token) {
    FirebaseManager* firebase = FirebaseManager::instance();
    if (firebase == nullptr) {
        LogV2::General::LogWarning("[GameManager]ICheckInitFirebase|no FirebaseManager, going on without it");
        co_return;
    }
    firebase->Init();
    // Bounded: a service that never reports ready must not keep the game on the loading screen.
    double t0 = Platform::Time::RealtimeSinceStartup();
    double limit = _startupSettings.serviceReadyTimeoutSeconds;
    Platform::Ref<FirebaseManager> firebaseRef(firebase);
    // Captures copies and a Ref, not this. The null test comes first because the service can
    // disappear during the wait. With t0 at 12 and a limit of 10, the first check at 22 or later
    // ends the wait.
    std::function<bool()> readyOrTimedOut = [firebaseRef, t0, limit] {
        return firebaseRef == nullptr || firebaseRef->IsInitialized() ||
               Platform::Time::RealtimeSinceStartup() - t0 >= limit;
    };
    Platform::Tasks::WaitAwaiter wait = Platform::Tasks::WaitUntil(readyOrTimedOut, token);
    co_await wait;
    // The wait does not say why it ended, so the service is asked again.
    if (firebaseRef == nullptr || !firebaseRef->IsInitialized()) {
        LogV2::General::LogWarning("[GameManager]ICheckInitFirebase|not ready after " + std::to_string(limit) +
                                   " s, going on without it");
    }
}

Task<void> GameManager::ICheckRemoteConfig(CancellationToken token) {
    double t0 = Platform::Time::RealtimeSinceStartup();
    Platform::Ref<FirebaseManager> firebaseRef(FirebaseManager::instance());
    // Four things end the wait: the time limit, no service, a completed fetch, or no network,
    // where waiting longer would bring nothing. Without a FirebaseManager the condition holds at
    // the first check.
    std::function<bool()> fetchedOrTimedOut = [firebaseRef, t0] {
        return Platform::Time::RealtimeSinceStartup() - t0 >= RemoteConfigWaitSeconds || firebaseRef == nullptr ||
               firebaseRef->IsRemoteConfigFetchComplete() ||
               Platform::Application::InternetReachability() == Platform::NetworkReachability::NotReachable;
    };
    Platform::Tasks::WaitAwaiter wait = Platform::Tasks::WaitUntil(fetchedOrTimedOut, token);
    co_await wait;
    if (!_firebaseRemoteConfig) {
        // Set once per run; without the service the record's defaults stand.
        FirebaseManager* firebase = firebaseRef.Get();
        // Runs however the wait ended, so a timeout or a missing network still leaves a config
        // object for the later steps.
        _firebaseRemoteConfig =
            firebase != nullptr ? firebase->ParseConfig<FirebaseConfig>() : std::make_shared<FirebaseConfig>();
    }
}

// Writes the date once per user record: a stored date ends the method early, so later runs keep
// the first one. Needs the record that Awake set up.
void GameManager::CheckFirstOpenDate() {
    Pennfold::UserData& userData = *_userData;
    LogV2::General::Log("[GameManager]DoInit|dateTimeFirstOpenApp:" + userData.dateTimeFirstOpenApp());
    if (!userData.dateTimeFirstOpenApp().empty()) {
        LogV2::General::Log("[GameManager]DoInit|Check");
        return;
    }
    // The fixed form, not the device culture's, so the date reads back on every device.
    std::string now = Pennfold::UserData::FormatFirstOpenDate(TimeManager::GameTimeUTC());
    LogV2::General::Log("DoInit | New curDateTimeUTCNow: " + now);
    userData.SetDateTimeFirstOpenApp(now);
    userData.SelfSave();
}

// Returns false for an unknown scene, before any loading screen is shown. True means that
// activation has been allowed, not that it has happened; callers follow with WaitSceneActivated.
// The name is taken by value because a coroutine keeps its own copy across waits, while a
// reference could dangle.
Task<bool> GameManager::DoLoadScene(std::string sceneName) {
    CancellationToken token = LifetimeToken();
    LogV2::General::Log("[GameManager]DoLoadScene|sceneName:" + sceneName);
    std::shared_ptr<Platform::SceneLoadOperation> operation = Platform::SceneManager::LoadSceneAsync(sceneName);
    if (operation->Failed()) {
        LogV2::General::LogError("[GameManager]DoLoadScene|no scene named " + sceneName);
        co_return false;
    }
    // Holding activation keeps the old scene in place until loading reaches HeldLoadProgress.
    operation->SetAllowSceneActivation(false);
    // Dividing stretches the held range to a full bar: half of HeldLoadProgress shows as 0.5,
    // HeldLoadProgress itself as 1. The lambda shares ownership of the operation, so it stays
    // valid for as long as the screen keeps the function.
    ShowGUI(GUIName::UILoadingHandler,
            LoadingParameter([operation] { return operation->Progress() / HeldLoadProgress; }));
    std::function<bool()> ready = [operation] { return operation->Progress() >= HeldLoadProgress; };
    Platform::Tasks::WaitAwaiter wait = Platform::Tasks::WaitUntil(ready, token);
    co_await wait;
    operation->SetAllowSceneActivation(true);
    _sceneLoad = operation;
    co_return true;
}

Task<void> GameManager::WaitSceneActivated(CancellationToken token) {
    // Taking the operation out also clears the member, so a second call, or one without a
    // preceding load, returns at once.
    std::shared_ptr<Platform::SceneLoadOperation> operation = std::exchange(_sceneLoad, nullptr);
    if (!operation) {
        co_return;
    }
    std::function<bool()> activated = [operation] { return operation->IsDone(); };
    Platform::Tasks::WaitAwaiter wait = Platform::Tasks::WaitUntil(activated, token);
    co_await wait;
}

Task<void> GameManager::DoPlay() {
    if (_isChangingScene) {
        LogV2::General::LogWarning("[GameManager]DoPlay|ignored, a scene change is running");
        co_return;
    }
    // Set before the first co_await, so a second tap on Play or Home during the change is turned
    // away; such requests are dropped, not queued.
    _isChangingScene = true;
    LogV2::General::Log("[GameManager]DoPlay");
    // Comes before DoLoadScene, which puts up the loading screen; the other way round would hide
    // that screen too.
    HideAllGUI();
    CancellationToken token = LifetimeToken();
    bool loaded = co_await DoLoadScene(_sceneNameGamePlay);
    if (loaded) {
        // On success the loading screen is still up when this method ends; it is not taken down
        // here.
        co_await WaitSceneActivated(token);
    } else {
        // Nothing would ever take the loading screen down: back to home instead.
        HideAllGUI();
        ShowGUI(GUIName::UIHomeHandler);
    }
    _isChangingScene = false;
}

Task<void> GameManager::DoGoHome() {
    if (_isChangingScene) {
        LogV2::General::LogWarning("[GameManager]DoGoHome|ignored, a scene change is running");
        co_return;
    }
    _isChangingScene = true;
    CancellationToken token = LifetimeToken();
    LogV2::General::Log("[GameManager]DoGoHome");
    HideAllGUI();
    // A failed load only skips the activation wait: the steps below lead to Home either way, so no
    // separate fallback is needed as in DoPlay.
    if (co_await DoLoadScene(_sceneNameEmpty)) {
        co_await WaitSceneActivated(token);
    }
    co_await Platform::Tasks::Delay(HomeDelaySeconds, token);
    // Takes down the loading screen that DoLoadScene put up, before Home is shown.
    HideAllGUI();
    ShowGUI(GUIName::UIHomeHandler);
    _isChangingScene = false;
}
