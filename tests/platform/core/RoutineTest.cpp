/*
 * Checks how a Routine is tied to the component that started it and to that component's object.
 * StartRoutine runs the body up to its first wait, and later frames resume it until it ends, is
 * stopped, or its owner is deactivated or destroyed. The test components count their ticks, and a
 * FrameProbe inside the coroutine counts how often a started frame was freed. RoutineFixture gives
 * each test a fresh object named blinker with one Blinker on it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Tasks.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;
using CoreTest::FrameProbe;
using CoreTest::Frames;

namespace {

class Blinker : public Component {
public:
    int ticks = 0;
    int freed = 0;

    Routine IBlink() {
        // Lives in the coroutine frame, so its destructor runs when the endless loop is cut off at
        // a wait.
        FrameProbe probe(freed);
        for (;;) {
            ++ticks;
            co_await Tasks::NextFrame();
        }
    }
};

class RoutineFixture : public CoreTest::CoreFixture {
protected:
    void SetUp() override {
        // The base resets the world first; an object created before that would be lost.
        CoreTest::CoreFixture::SetUp();
        object = GameObject::Create("blinker");
        blinker = object->AddComponent<Blinker>();
    }
    GameObject* object = nullptr;
    Blinker* blinker = nullptr;
};

TEST_F(RoutineFixture, RunsAtOnceThenEveryFrameWhileItsComponentIsDisabled) {
    RoutineHandle handle = StartRoutine(*blinker, blinker->IBlink());
    EXPECT_EQ(blinker->ticks, 1);
    Frames(3);
    EXPECT_EQ(blinker->ticks, 4);
    blinker->SetEnabled(false); // only the object's state counts
    Frames(1);
    EXPECT_EQ(blinker->ticks, 5);
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(RoutineFixture, DeactivationStopsItForGoodAndFreesItsFrame) {
    RoutineHandle handle = StartRoutine(*blinker, blinker->IBlink());
    Frames(1);
    object->SetActive(false);
    object->SetActive(true); // back again before the next resume: still stopped
    EXPECT_FALSE(handle.IsRunning());
    Frames(3);
    // One tick came at the start and one in the single frame before deactivation; reactivating
    // adds none.
    EXPECT_EQ(blinker->ticks, 2);
    EXPECT_EQ(blinker->freed, 1);
    EXPECT_TRUE(handle.AsTask().IsCancelled());
}

TEST_F(RoutineFixture, DeactivatingAParentStopsIt) {
    auto* parent = GameObject::Create("parent");
    object->SetParent(parent);
    StartRoutine(*blinker, blinker->IBlink());
    parent->SetActive(false);
    Frames(2);
    parent->SetActive(true);
    Frames(2);
    EXPECT_EQ(blinker->ticks, 1);
    EXPECT_EQ(blinker->freed, 1);
}

class Counter : public Component {
public:
    // The counts live in the test, not in the component, so they can still be read and written
    // after the component is destroyed. Both pointers must be set before the routine starts,
    // because its body uses freed at once.
    int* ticks = nullptr;
    int* freed = nullptr;
    Routine ICount() {
        FrameProbe probe(*freed);
        for (;;) {
            co_await Tasks::Delay(0.1);
            ++*ticks;
        }
    }
};

TEST_F(RoutineFixture, DestroyingTheOwnerFreesTheFrameMidDelay) {
    int ticks = 0, freed = 0;
    auto* counter = object->AddComponent<Counter>();
    counter->ticks = &ticks;
    counter->freed = &freed;
    StartRoutine(*counter, counter->ICount());
    // Six frames of 1/60 s make up 0.1 s; the seventh leaves room for rounding and is far from the
    // second tick at about twelve.
    Frames(7); // one tick at 0.1 s
    EXPECT_EQ(ticks, 1);
    // Only the component is destroyed here, not its object, and that is enough to end the routine.
    Object::Destroy(counter);
    Frames(20);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0);
}

TEST_F(RoutineFixture, StopAndStopRoutinesEndTheirRoutinesOnly) {
    auto* other = GameObject::Create("other")->AddComponent<Blinker>();
    RoutineHandle first = StartRoutine(*blinker, blinker->IBlink());
    StartRoutine(*other, other->IBlink());
    first.Stop();
    Frames(1);
    EXPECT_EQ(blinker->ticks, 1);
    EXPECT_EQ(other->ticks, 2);
    StartRoutine(*blinker, blinker->IBlink());
    StopRoutines(*other);
    Frames(1);
    // Blinker had 1 tick when it was stopped, gets 1 from the new start and 1 from the frame.
    EXPECT_EQ(blinker->ticks, 3);
    EXPECT_EQ(other->ticks, 2);
}

class Failing : public Component {
public:
    Routine IFail() {
        co_await Tasks::NextFrame();
        throw std::runtime_error("clip missing");
    }
    Routine IShort() {
        co_await Tasks::NextFrame();
        co_await Tasks::NextFrame();
    }
};

TEST_F(RoutineFixture, ARoutineCanBeAwaitedAndItsFailureIsLoggedWithItsOwner) {
    auto* failing = object->AddComponent<Failing>();
    long doneAt = -1;
    RoutineHandle shortOne = StartRoutine(*failing, failing->IShort());
    auto awaiter = [&]() -> Task<void> {
        co_await shortOne.AsTask();
        doneAt = Time::FrameCount();
    };
    awaiter().Forget();
    LogCapture log;
    // The capture is in place before the failing routine starts, so the message logged in the
    // first frame is caught.
    StartRoutine(*failing, failing->IFail());
    Frames(2);
    // IShort waits for two frames, and its awaiter goes on in the same frame in which it ends.
    EXPECT_EQ(doneAt, 2);
    EXPECT_TRUE(log.Contains("[Task] unhandled failure in "));
    EXPECT_TRUE(log.Contains("Failing routine on blinker: clip missing"));
}

TEST_F(RoutineFixture, CannotStartOnAnInactiveObject) {
    object->SetActive(false);
    LogCapture log;
    RoutineHandle handle = StartRoutine(*blinker, blinker->IBlink());
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(blinker->ticks, 0); // its body never ran; the unstarted frame is simply freed
    EXPECT_EQ(blinker->freed, 0);
    EXPECT_TRUE(log.Contains("blinker is inactive"));
}

TEST_F(RoutineFixture, ARoutineAwaitingATaskDoesNotResumeAfterItsObjectWentAway) {
    bool resumed = false;
    struct Waiter : Component {
        Routine IWait(Task<void> task, bool& resumed) {
            co_await task;
            resumed = true;
        }
    };
    auto* waiter = object->AddComponent<Waiter>();
    auto slow = []() -> Task<void> { co_await Tasks::Delay(0.5); };
    StartRoutine(*waiter, waiter->IWait(slow(), resumed));
    Object::Destroy(object);
    // 40 frames are about 0.67 s, so the 0.5 s delay would have run out if anything still waited
    // for it.
    Frames(40);
    EXPECT_FALSE(resumed);
}

} // namespace
