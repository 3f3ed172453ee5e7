/*
 * Gives each services test an empty world, its own data folder and fake kits, and takes them away
 * afterwards. A test scripts the fakes, creates a manager with Make and moves time on with Steps.
 * TearDown clears the world while the fakes are still current and only then removes them. A
 * fixture that overrides SetUp or TearDown must call these versions too.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/TypeName.h"
#include "platform/core/World.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Preferences.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/engineanalytics/EngineAnalytics.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace ServicesTest {

using namespace Platform;
using namespace Platform::Sdk;

inline constexpr double Frame = 0.02;

// A clean world, a data folder of its own with fresh preferences, and fresh fake kits the test
// scripts (analytics, remoteConfig, attribution, engine).
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        DataFolder::SetOverride(data.Path());
        // Comes after the override, so that the preferences used from here on belong to this
        // test's folder.
        Preferences::ResetShared();
        Analytics::SetCurrent(analytics);
        RemoteConfig::SetCurrent(remoteConfig);
        Attribution::SetCurrent(attribution);
        EngineAnalytics::SetCurrent(engine);
    }
    void TearDown() override {
        Clean();
        Analytics::SetCurrent(nullptr);
        RemoteConfig::SetCurrent(nullptr);
        Attribution::SetCurrent(nullptr);
        EngineAnalytics::SetCurrent(nullptr);
        DataFolder::SetOverride({});
        Preferences::ResetShared();
        // SetUp does not set this root, but tests may point it at their own content.
        ContentFolder::SetRoot({});
    }
    // Leaves the kits, preferences and folders alone, so a test can call it between cases.
    // Managers made earlier must not be used afterwards.
    static void Clean() {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        // Queued work is run, not dropped, so that none is left for the next manager's frames.
        MainThreadQueue::RunPending();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(Frame);
        }
    }
    // A fresh manager of type T on an object of its own.
    template <class T> static T* Make() {
        GameObject* object = GameObject::Create(FullTypeName<T>());
        return object->AddComponent<T>();
    }

    Pennfold::IoTesting::TemporaryFolder data;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeRemoteConfig> remoteConfig = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeAttribution> attribution = std::make_shared<FakeAttribution>();
    std::shared_ptr<FakeEngineAnalytics> engine = std::make_shared<FakeEngineAnalytics>();
};

} // namespace ServicesTest
