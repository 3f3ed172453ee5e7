#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/services/GameInitializer.h"
#include "foundation/services/GameServicesBase.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Preferences.h"
#include "platform/media/AudioListener.h"
#include "platform/sdk/ads/AdMediation.h"
#include "platform/sdk/ads/AdQuality.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/engineanalytics/EngineAnalytics.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "platform/ui/EventSystem.h"
#include "services/firebase/FirebaseManager.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/app/GameManager.h"
#include "shell/app/PennfoldGame.h"
#include "shell/screens/ScreenTemplates.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace GameManagerTest {

using namespace Platform;

inline constexpr double Frame = 0.02;
inline constexpr double Never = std::numeric_limits<double>::infinity();

// A module service whose progress the test sets; it finishes when released (or fails, when told
// to).
class HeldService : public Tovrik::GameInitializer::GameServicesBase {
public:
    float progress = 0;
    bool released = false;
    bool fails = false;

    float GetProgress() const override { return progress; }

protected:
    Task<void> TaskInit(CancellationToken token) override {
        std::function<bool()> isReleased = [this] { return released; };
        Tasks::WaitAwaiter wait = Tasks::WaitUntil(isReleased, token);
        co_await wait;
        progress = 1;
        if (fails) {
            throw std::runtime_error("held service failed");
        }
    }
};

// The analytics and remote-configuration service over fake kits: its dependency check passes
// readyAfter real seconds after Init, and its fetch succeeds (with no new values) fetchedAfter
// real seconds after it began (Never: not at all). configText is the configuration stored by an
// earlier run.
class ScriptedFirebase : public Velloc::Services::FirebaseManager {
public:
    double readyAfter = 0;
    double fetchedAfter = 0;
    std::string configText;

    void Init() override {
        auto analytics = std::make_shared<Sdk::FakeAnalytics>();
        analytics->dependencyTiming = Timing(readyAfter);
        Sdk::Analytics::SetCurrent(analytics);
        auto remoteConfig = std::make_shared<Sdk::FakeRemoteConfig>();
        remoteConfig->fetchTiming = Timing(fetchedAfter);
        Sdk::RemoteConfig::SetCurrent(remoteConfig);
        if (!configText.empty()) {
            Preferences::Shared().SetString(CONFIG_FIREBASE_LOCAL, configText);
        }
        FirebaseManager::Init();
    }

private:
    static Sdk::KitTiming Timing(double seconds) {
        return std::isinf(seconds) ? Sdk::KitTiming::Held() : Sdk::KitTiming::After(seconds);
    }
};

// A clean world and data folder; Start runs the game's real first scene with the options the
// test shapes, on a clock that never asks the time service.
class GameManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        DataFolder::SetOverride(_data.Path());
        Preferences::ResetShared();
        Sdk::AdMediation::SetCurrent(ads);
    }
    void TearDown() override {
        Clean();
        ScreenTemplates::UnregisterAll();
        for (const char* scene : {PennfoldGame::FirstSceneName, PennfoldGame::GamePlaySceneName,
                                  PennfoldGame::EmptySceneName}) {
            SceneManager::Unregister(scene);
        }
        DataFolder::SetOverride({});
        Preferences::ResetShared();
    }
    static void Clean() {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        EventSystem::Reset();
        Input::Clear();
        Application::Reset();
        Log::SetEnabled(true);
        AudioListener::Reset();
        ResetKits();
    }
    // The fallback kits again: fakes whose answers all succeed at once.
    static void ResetKits() {
        Sdk::Analytics::SetCurrent(nullptr);
        Sdk::RemoteConfig::SetCurrent(nullptr);
        Sdk::Attribution::SetCurrent(nullptr);
        Sdk::EngineAnalytics::SetCurrent(nullptr);
        Sdk::AdMediation::SetCurrent(nullptr);
        Sdk::AdQuality::SetCurrent(nullptr);
    }

    // Options whose module services are one held service, and whose clock runs on the device.
    PennfoldGame::Options HeldOptions() {
        PennfoldGame::Options options;
        options.timeServiceSettings = TimeServiceSettings{};
        options.timeServiceSettings->address.clear();
        options.addServices = [this](GameObject& initializerObject, const GameAssets&) {
            held = GameObject::Create("HeldService", &initializerObject)->AddComponent<HeldService>();
            held->SetServiceName("HeldService");
        };
        return options;
    }
    void Start(PennfoldGame::Options options) {
        ASSERT_TRUE(PennfoldGame::Start(std::move(options)));
        game = GameManager::instance();
        ASSERT_NE(game, nullptr);
    }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(Frame);
        }
    }
    // Steps until the condition holds, at most frames frames; whether it held.
    static bool StepUntil(const std::function<bool()>& condition, int frames = 2000) {
        for (int i = 0; i < frames && !condition(); ++i) {
            FrameLoop::Step(Frame);
        }
        return condition();
    }
    static bool Shown(int index) { return GUIManager::instance() != nullptr && GUIManager::instance()->IsShowed(index); }
    // Lines that read exactly text.
    static int Exactly(const LogCapture& log, const std::string& text) {
        int count = 0;
        for (const LogCapture::Line& line : log.Lines()) {
            count += line.text == text ? 1 : 0;
        }
        return count;
    }
    static bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

    Pennfold::IoTesting::TemporaryFolder _data;
    GameManager* game = nullptr;
    HeldService* held = nullptr;
    // The advertising kit of the run: it fills and plays every advertisement through unless the
    // test scripts it otherwise.
    std::shared_ptr<Sdk::FakeAdMediation> ads = std::make_shared<Sdk::FakeAdMediation>();
};

} // namespace GameManagerTest
