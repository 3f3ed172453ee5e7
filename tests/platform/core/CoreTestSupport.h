#pragma once

#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace CoreTest {

constexpr double FrameSeconds = 1.0 / 60.0;

inline void Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Platform::FrameLoop::Step(FrameSeconds);
    }
}

// Counts how often it was destroyed; a local of a coroutine shows that its frame was freed.
struct FrameProbe {
    explicit FrameProbe(int& destroyed) : _destroyed(&destroyed) {}
    FrameProbe(const FrameProbe&) = delete;
    ~FrameProbe() { ++*_destroyed; }
    int* _destroyed;
};

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        Platform::Application::Reset();
    }
    void TearDown() override {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        Platform::Application::Reset();
    }
};

} // namespace CoreTest
