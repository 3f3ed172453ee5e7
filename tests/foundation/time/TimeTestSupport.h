#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/time/DeviceClock.h"
#include "foundation/time/LocalTimeSwitch.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/io/DateTime.h"

namespace TimeTesting {

// Frames of a quarter second: short enough for scaled waits (a frame's scaled step is capped),
// and sums of them are exact in binary.
constexpr double FrameSeconds = 0.25;

// The machine's clock as the fixture sets it: it moves only with Advance.
inline double wallSeconds = 1000;

// Frames and the machine's clock moving on together, as in a run at real speed.
inline void Advance(double seconds) {
    for (double done = 0; done < seconds; done += FrameSeconds) {
        wallSeconds += FrameSeconds;
        Platform::FrameLoop::Step(FrameSeconds);
    }
}

// A clean world and clock, a device clock the test sets, and the debug switch off.
class TimeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        Platform::MainThreadQueue::RunPending();
        DeviceClock::SetSource([this] { return _deviceMilliseconds; });
        Platform::WallClock::SetSource([] { return wallSeconds; });
        LocalTimeSwitch::SetReader(nullptr);
    }
    void TearDown() override {
        Platform::World::Instance().Reset();
        Platform::MainThreadQueue::RunPending();
        DeviceClock::SetSource(nullptr);
        LocalTimeSwitch::SetReader(nullptr);
    }

    void SetDeviceClock(const Platform::DateTime& utc) { _deviceMilliseconds = utc.ToUnixMilliseconds(); }

    // A manager with the given settings, set before it wakes.
    TimeManager* MakeManager(TimeServiceSettings settings) {
        Platform::ActivationBatch batch;
        auto* manager = Platform::GameObject::Create("TimeManager")->AddComponent<TimeManager>();
        manager->SetServiceSettings(std::move(settings));
        return manager;
    }
    // A manager that asks nothing, so the test alone sets its game time.
    TimeManager* MakeQuietManager() {
        TimeServiceSettings settings;
        settings.address.clear();
        return MakeManager(std::move(settings));
    }

    std::int64_t _deviceMilliseconds = Platform::DateTime{2030, 6, 1, 12, 0, 0, 0}.ToUnixMilliseconds();
};

} // namespace TimeTesting
