/*
 * Runs the frame loop with no window and a clock that moves by a fixed step per frame, so frame
 * counts and times can be checked exactly. The tests cover stopping on a condition or a quit
 * request, queued input, and a pause that advances real time without frames. World, time,
 * application and input state are static, so the fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        Application::Reset();
        Input::Clear();
    }
    void TearDown() override {
        // Handlers capture locals of the test body, which are gone by now, so they must be removed
        // before another frame can run.
        for (int id : _handlers) {
            FrameLoop::RemoveHandler(id);
        }
        World::Instance().Reset();
        FrameLoop::ResetTime();
        Application::Reset();
        Input::Clear();
    }
    void OnInput(std::function<void()> handler) {
        _handlers.push_back(FrameLoop::AddHandler(FramePhase::Input, std::move(handler)));
    }
    HeadlessBackend backend;

private:
    std::vector<int> _handlers;
};

TEST_F(Headless, FramesTakeTheFixedStep) {
    EXPECT_EQ(backend.RunFrames(30), 30);
    EXPECT_EQ(Time::FrameCount(), 30);
    // 30 frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-9);
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 60, 1e-12);
    HeadlessBackend slow(0.1);
    slow.Step();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1, 1e-12);
}

TEST_F(Headless, RunUntilStopsWhenTheConditionHoldsOrTheBudgetEnds) {
    EXPECT_TRUE(backend.RunUntil([] { return Time::FrameCount() >= 12; }, 100));
    EXPECT_EQ(Time::FrameCount(), 12);
    // The condition never holds, so the whole budget of 5 is spent: 12 + 5 = 17 frames.
    EXPECT_FALSE(backend.RunUntil([] { return false; }, 5));
    EXPECT_EQ(Time::FrameCount(), 17);
}

TEST_F(Headless, AQuitRequestEndsTheRun) {
    class Quitter : public Component {
        void Update() override {
            if (Time::FrameCount() == 3) {
                Application::Quit();
            }
        }
    };
    GameObject::Create("quitter")->AddComponent<Quitter>();
    // The frame that asks to quit still counts, so 3 of 10 run. The request stays in force, and
    // the next Step refuses too.
    EXPECT_EQ(backend.RunFrames(10), 3);
    EXPECT_FALSE(backend.Step());
}

TEST_F(Headless, TapsAndKeysArriveInTheNextFrameOnly) {
    std::vector<std::string> seen;
    OnInput([&] {
        for (const PointerEvent& event : Input::PointerEvents()) {
            seen.push_back(std::to_string(Time::FrameCount()) + (event.phase == PointerPhase::Down ? " down " : " up ") +
                           std::to_string(static_cast<int>(event.position.x)) + "," +
                           std::to_string(static_cast<int>(event.position.y)));
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            seen.push_back(std::to_string(Time::FrameCount()) + " escape");
        }
    });
    backend.Step();
    backend.Tap({540, 1170});
    backend.PressKey(KeyCode::Escape);
    // Runs frames 2 and 3. The tap's down and up both land in frame 2, and the absence of entries
    // for frame 3 shows that input is not delivered twice.
    backend.RunFrames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"2 down 540,1170", "2 up 540,1170", "2 escape"}));
}

std::vector<std::string> g_pauses;
class PauseListener : public Component {
    void OnApplicationPause(bool paused) override {
        g_pauses.push_back((paused ? "pause " : "resume ") + std::to_string(Time::RealtimeSinceStartup()));
    }
    void OnApplicationFocus(bool focused) override { g_pauses.push_back(focused ? "focus" : "blur"); }
};

TEST_F(Headless, PausingMovesRealTimeOnWithoutFrames) {
    g_pauses.clear();
    GameObject::Create("listener")->AddComponent<PauseListener>();
    long realDone = -1, scaledDone = -1;
    // A coroutine lambda reads its captures through the lambda object, so both are named locals
    // that outlive the frames below.
    auto real = [&]() -> Task<void> {
        co_await Tasks::DelayRealtime(30);
        realDone = Time::FrameCount();
    };
    auto scaled = [&]() -> Task<void> {
        co_await Tasks::Delay(30);
        scaledDone = Time::FrameCount();
    };
    real().Forget();
    scaled().Forget();
    backend.RunFrames(60);
    backend.PauseFor(60);
    EXPECT_EQ(Time::FrameCount(), 60);
    backend.Step();
    // Real time is 1 s after 60 frames and 61 s after the pause, well past the 30 s delay, but the
    // task can resume only when a frame runs, which is frame 61. Scaled time has barely passed 1
    // s, so the other task is still waiting.
    EXPECT_EQ(realDone, 61);
    EXPECT_EQ(scaledDone, -1);
    ASSERT_EQ(g_pauses.size(), 4u);
    EXPECT_EQ(g_pauses[0], "blur");
    // Searching backwards from position 0 makes this a prefix test, which leaves the later
    // decimals of the time free.
    EXPECT_EQ(g_pauses[1].rfind("pause 1.0", 0), 0u);
    EXPECT_EQ(g_pauses[2].rfind("resume 61.0", 0), 0u);
    EXPECT_EQ(g_pauses[3], "focus");
}

} // namespace
