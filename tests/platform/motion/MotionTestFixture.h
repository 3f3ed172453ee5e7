/*
 * Runs the platform's frame loop in fixed 0.02 s steps, so that tests can name exact frames and
 * times.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/motion/Tweens.h"

namespace MotionTests {

constexpr double Frame = 0.02;

// A clean world, time and tween list around every test.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    static void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            Platform::FrameLoop::Step(Frame);
        }
    }

private:
    // Tweens, world and time are shared by the whole process, so whatever one test left there
    // would reach the next.
    static void Clean() {
        Platform::Tweens::KillAll();
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
    }
};

} // namespace MotionTests
