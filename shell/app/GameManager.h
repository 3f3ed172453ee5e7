#pragma once

#include <memory>
#include <string>

#include "audio/AudioManager_Base.h"
#include "foundation/services/GameInitializer.h"
#include "foundation/singleton/MonoSingleton.h"
#include "foundation/storage/UserData.h"
#include "gameplay/manager/LevelManager.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Task.h"
#include "services/firebase/FirebaseConfig.h"
#include "shell/app/StartupSettings.h"

// The application shell. It lives in the first scene and survives every scene load: when created
// it loads the save record; when started it fixes the run-wide engine settings, puts up the
// loading screen and brings the services up one after another (DoInit), then shows home. It also
// switches between the gameplay scene (Play) and the empty scene (Home).
//
// Start-up never hangs: the wait for the analytics and remote-configuration service is bounded by
// StartupSettings, a failing module service counts as done, and a missing outside service is
// passed over.
class GameManager : public Tovrik::Singleton::MonoSingleton<GameManager> {
public:
    static constexpr const char* DefaultSceneNameGamePlay = "GamePlay";
    static constexpr const char* DefaultSceneNameEmpty = "SceneEmpty";
    // Real-time seconds start-up waits for the remote configuration to arrive.
    static constexpr double RemoteConfigWaitSeconds = 5;
    // Game-time seconds between full progress (or the home scene's load) and the home screen.
    static constexpr double HomeDelaySeconds = 0.25;

    // Start-up progress, 0 to 1; the loading screen reads it every frame.
    float GetProgress() const { return _curProgress; }
    // The remote-configuration record; none until start-up's remote-configuration step ends.
    const FirebaseConfig* FirebaseRemoteConfig() const { return _firebaseRemoteConfig.get(); }

    // The start-up sequence; Start runs it without awaiting it.
    Platform::Task<void> DoInit();
    // Hides every screen and loads the gameplay scene behind the loading screen. Ignored while a
    // scene change is running.
    Platform::Task<void> DoPlay();
    // Hides every screen, loads the empty scene behind the loading screen, then shows home.
    // Ignored while a scene change is running.
    Platform::Task<void> DoGoHome();
    // Loads the scene by name (single mode, activation held until it is ready) behind the
    // loading screen, and does not hide that screen. Gives false for a scene that does not exist.
    Platform::Task<bool> DoLoadScene(std::string sceneName);

    // True from the start of DoPlay or DoGoHome until it has ended (its scene is in place).
    bool IsChangingScene() const { return _isChangingScene; }
    // True once DoInit has shown the home screen.
    bool IsStartupDone() const { return _isStartupDone; }

    // Scene settings, set by the scene builder before the manager wakes.
    void SetSceneNames(std::string gamePlay, std::string empty) {
        _sceneNameGamePlay = std::move(gamePlay);
        _sceneNameEmpty = std::move(empty);
    }
    void SetGameInitializer(Tovrik::GameInitializer::GameInitializer* gameInitializer);
    void SetAudioManager(Tovrik::AudioManager::AudioManager_Base* audioManager);
    void SetLevelManager(Pennfold::ModuleLevel::LevelManager* levelManager);
    void SetUserData(std::shared_ptr<Pennfold::UserData> userData) { _userData = std::move(userData); }
    void SetIsDebug(bool isDebug) { _isDebug = isDebug; }
    void SetStartupSettings(StartupSettings settings) { _startupSettings = settings; }

    const std::string& sceneNameGamePlay() const { return _sceneNameGamePlay; }
    const std::string& sceneNameEmpty() const { return _sceneNameEmpty; }
    const std::shared_ptr<Pennfold::UserData>& userData() const { return _userData; }

protected:
    void Awake() override;
    void Start() override;

    Platform::Task<void> ICheckInitFirebase(Platform::CancellationToken token);
    Platform::Task<void> ICheckRemoteConfig(Platform::CancellationToken token);

private:
    // Waits for the end of the frame, and for one more when the value was set in this frame's
    // update phase, so every progress value is read by at least one frame's update (where the
    // loading screen reads it).
    Platform::Task<void> FrameWait(Platform::CancellationToken token);
    // Until the load DoLoadScene last let go has replaced the scene, so a second scene change
    // cannot start between the two.
    Platform::Task<void> WaitSceneActivated(Platform::CancellationToken token);
    void CheckFirstOpenDate();
    Platform::CancellationToken LifetimeToken() const;

    std::string _sceneNameGamePlay = DefaultSceneNameGamePlay;
    std::string _sceneNameEmpty = DefaultSceneNameEmpty;
    Platform::Ref<Tovrik::GameInitializer::GameInitializer> _gameInitializer;
    Platform::Ref<Tovrik::AudioManager::AudioManager_Base> _audioManager;
    Platform::Ref<Pennfold::ModuleLevel::LevelManager> _levelManager;
    std::shared_ptr<Pennfold::UserData> _userData;
    bool _isDebug = true;
    float _curProgress = 0;
    std::shared_ptr<FirebaseConfig> _firebaseRemoteConfig;

    StartupSettings _startupSettings;
    bool _isChangingScene = false;
    std::shared_ptr<Platform::SceneLoadOperation> _sceneLoad;
    bool _isStartupDone = false;
};
