/*
 * Checks when tasks resume, how they are cancelled, where their failures go and how work on
 * another thread returns to the frame loop. A task runs at once up to its first wait, and stepping
 * frames then resumes it. The coroutines note the frame number, the phase or a flag when they get
 * past a wait, and the tests compare these with fixed numbers. The fixture resets time before each
 * test, so the first stepped frame is number 1. FrameProbe shows that a cancelled coroutine's
 * frame was freed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/OffFrame.h"
#include "platform/core/Task.h"
#include "platform/core/Tasks.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;
using CoreTest::FrameProbe;
using CoreTest::Frames;

namespace {

struct Mark {
    long frame;
    FramePhase phase;
    bool inFrame;
    // Lets whole vectors of marks be compared with EXPECT_EQ, field by field.
    bool operator==(const Mark&) const = default;
};
Mark Now() { return {Time::FrameCount(), FrameLoop::CurrentPhase(), FrameLoop::InFrame()}; }

class TaskTiming : public CoreTest::CoreFixture {};

// The vector is taken by reference and written after each wait, so it must outlive the task.
Task<void> TwoNextFrames(std::vector<long>& frames) {
    co_await Tasks::NextFrame();
    frames.push_back(Time::FrameCount());
    co_await Tasks::NextFrame();
    frames.push_back(Time::FrameCount());
}

Task<void> TwoEndsOfFrame(std::vector<Mark>& marks) {
    co_await Tasks::EndOfFrame();
    marks.push_back(Now());
    co_await Tasks::EndOfFrame();
    marks.push_back(Now());
}

// Starts a task from its Update in the given frame, as game code does.
class StartsInUpdate : public Component {
public:
    StartsInUpdate(long frame, std::function<void()> start) : _frame(frame), _start(std::move(start)) {}
    void Update() override {
        // The frame number matches in one frame only, so the callback runs once although Update
        // goes on.
        if (Time::FrameCount() == _frame) {
            _start();
        }
    }

private:
    long _frame;
    std::function<void()> _start;
};

TEST_F(TaskTiming, DelayFramesCountsUpdatePhases) {
    Task<void> three = Tasks::DelayFrames(3);
    // Zero frames means no wait: the task has already succeeded when it is returned.
    EXPECT_TRUE(Tasks::DelayFrames(0).IsSucceeded());
    Frames(2);
    EXPECT_FALSE(three.IsCompleted());
    Frames(1);
    EXPECT_TRUE(three.IsSucceeded());
}

TEST_F(TaskTiming, NextFrameResumesInEachFollowingFrame) {
    std::vector<long> fromOutside;
    Task<void> task = TwoNextFrames(fromOutside);
    EXPECT_FALSE(task.IsCompleted());
    Frames(2);
    EXPECT_EQ(fromOutside, (std::vector<long>{1, 2}));
    EXPECT_TRUE(task.IsSucceeded());

    std::vector<long> fromUpdate;
    GameObject::Create("starter")->AddComponent<StartsInUpdate>(4, [&] { TwoNextFrames(fromUpdate).Forget(); });
    // Two frames have passed, so these are frames 3 to 6. The task starts in the Update of frame 4
    // and resumes in 5 and 6, not again in 4.
    Frames(4);
    EXPECT_EQ(fromUpdate, (std::vector<long>{5, 6}));
}

TEST_F(TaskTiming, EndOfFrameResumesInThisFramesEndWhenStillAhead) {
    std::vector<Mark> fromOutside;
    TwoEndsOfFrame(fromOutside).Forget();
    Frames(2);
    // The second wait begins inside the end of frame 1, so it resumes at the end of frame 2 and
    // not twice in one frame.
    EXPECT_EQ(fromOutside, (std::vector<Mark>{{1, FramePhase::EndOfFrame, true}, {2, FramePhase::EndOfFrame, true}}));

    std::vector<Mark> fromUpdate;
    GameObject::Create("starter")->AddComponent<StartsInUpdate>(3, [&] { TwoEndsOfFrame(fromUpdate).Forget(); });
    Frames(2);
    // Started during the Update of frame 3, the first wait still catches the end of that same
    // frame.
    EXPECT_EQ(fromUpdate, (std::vector<Mark>{{3, FramePhase::EndOfFrame, true}, {4, FramePhase::EndOfFrame, true}}));
}

Task<void> DelayThenMark(double seconds, Tasks::DelayType type, long& doneFrame) {
    co_await Tasks::Delay(seconds, type);
    doneFrame = Time::FrameCount();
}

TEST_F(TaskTiming, ScaledDelaysFollowTheTimeScaleAndRealDelaysDoNot) {
    Time::SetTimeScale(0.5);
    long scaled = 0, real = 0, zero = 0, quarterAtFullSpeed = 0;
    DelayThenMark(0.25, Tasks::DelayType::Scaled, scaled).Forget();
    DelayThenMark(0.25, Tasks::DelayType::Realtime, real).Forget();
    DelayThenMark(0, Tasks::DelayType::Scaled, zero).Forget();
    Frames(40);
    EXPECT_EQ(zero, 1);  // a zero delay still waits one frame
    EXPECT_EQ(real, 15); // 0.25 s of 1/60 s frames
    // At a time scale of 0.5, 0.25 s of scaled time takes 0.5 s of real time, which is 30 frames.
    EXPECT_EQ(scaled, 30);

    Time::SetTimeScale(1);
    long start = Time::FrameCount();
    DelayThenMark(0.25, Tasks::DelayType::Scaled, quarterAtFullSpeed).Forget();
    Frames(20);
    // Measured from the frame count at the start, because the 40 frames above are already on the
    // clock.
    EXPECT_EQ(quarterAtFullSpeed - start, 15);
}

TEST_F(TaskTiming, RealDelayCountsTimeWithoutFrames) {
    long done = 0;
    DelayThenMark(10, Tasks::DelayType::Realtime, done).Forget();
    Frames(1);
    // Moves the real clock past the delay without running a frame; the task is not resumed until
    // the next step, in frame 2.
    FrameLoop::AdvanceRealTime(10);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 2);
}

TEST_F(TaskTiming, WaitUntilChecksAtOnceThenOncePerUpdate) {
    int checks = 0;
    bool flag = false;
    long resumed = -1;
    auto waiter = [&]() -> Task<void> {
        co_await Tasks::WaitUntil([&] {
            ++checks;
            return flag;
        });
        resumed = Time::FrameCount();
    };
    waiter().Forget();
    EXPECT_EQ(checks, 1);
    Frames(3);
    // One check came with the call and one with each of the three frames.
    EXPECT_EQ(checks, 4);
    flag = true;
    Frames(2);
    EXPECT_EQ(resumed, 4);
    // Frame 4 makes the fifth check and ends the wait, so frame 5 checks nothing more.
    EXPECT_EQ(checks, 5);

    // Already true: no wait at all.
    resumed = -1;
    waiter().Forget();
    EXPECT_EQ(resumed, 5);
}

TEST_F(TaskTiming, WaitUntilSeesChangesMadeByThisFramesComponentUpdates) {
    bool flag = false;
    long resumed = -1;
    GameObject::Create("setter")->AddComponent<StartsInUpdate>(3, [&] { flag = true; });
    // Named: a coroutine lambda's captures live in the closure, which must outlive the task.
    auto waiter = [&]() -> Task<void> {
        co_await Tasks::WaitUntil([&] { return flag; });
        resumed = Time::FrameCount();
    };
    waiter().Forget();
    Frames(5);
    // The flag is set in the Update of frame 3 and seen in that same frame, so the check must come
    // after the component updates.
    EXPECT_EQ(resumed, 3);
}

Task<int> ValueAfterFrames(int frames, int value) {
    // With a count of 0 the loop never waits, and the task is complete when the call returns.
    for (int i = 0; i < frames; ++i) {
        co_await Tasks::NextFrame();
    }
    co_return value;
}

TEST_F(TaskTiming, WhenAllEndsWithTheLastTaskAndKeepsValuesInOrder) {
    // The slower task stands first in the list, so the result order can be told apart from the
    // order of completion.
    Task<std::vector<int>> all = Tasks::WhenAll(std::vector<Task<int>>{ValueAfterFrames(5, 50), ValueAfterFrames(2, 20)});
    Frames(4);
    EXPECT_FALSE(all.IsCompleted());
    Frames(1);
    ASSERT_TRUE(all.IsSucceeded());
    EXPECT_EQ(all.Result(), (std::vector<int>{50, 20}));

    // With nothing to wait for, the combined task has succeeded at once.
    Task<void> none = Tasks::WhenAll(std::vector<Task<void>>{});
    EXPECT_TRUE(none.IsSucceeded());
}

TEST_F(TaskTiming, AwaitingATaskGivesItsValueInTheFrameItEnds) {
    long resumed = -1;
    int got = 0;
    auto awaiter = [&]() -> Task<void> {
        got = co_await ValueAfterFrames(3, 7);
        resumed = Time::FrameCount();
    };
    awaiter().Forget();
    Frames(3);
    EXPECT_EQ(got, 7);
    // Both the inner task and its awaiter finish in frame 3; awaiting costs no extra frame.
    EXPECT_EQ(resumed, 3);
}

class Cancellation : public CoreTest::CoreFixture {};

// The probe is made before the wait and passed is set after it, so a cancelled run gives freed as
// 1 and passed as false. Both references must outlive the task.
Task<void> ProbedDelay(double seconds, CancellationToken token, int& freed, bool& passed) {
    FrameProbe probe(freed);
    co_await Tasks::Delay(seconds, token);
    passed = true;
}

TEST_F(Cancellation, CancellingMidDelayEndsTheTaskAndItsAwaitersAndFreesTheFrames) {
    CancellationTokenSource source;
    int freed = 0;
    bool passed = false;
    Task<void> inner = ProbedDelay(1.0, source.Token(), freed, passed);
    int outerFreed = 0;
    bool outerPassed = false;
    auto outerBody = [&]() -> Task<void> {
        FrameProbe probe(outerFreed);
        co_await inner;
        outerPassed = true;
    };
    Task<void> outer = outerBody();
    TaskStatus settled = TaskStatus::Running;
    // Settled gives the final status as a value, so this body goes on after the cancellation,
    // while the plain await in outerBody ends its own task.
    auto settledBody = [&]() -> Task<void> { settled = co_await inner.Settled(); };
    settledBody().Forget();

    Frames(5);
    // Cancel only records the request. The waiting coroutine is not unwound inside this call but
    // in the next frame.
    source.Cancel();
    EXPECT_FALSE(inner.IsCompleted()); // noticed at the next resume check
    Frames(1);
    EXPECT_TRUE(inner.IsCancelled());
    EXPECT_TRUE(outer.IsCancelled());
    EXPECT_EQ(settled, TaskStatus::Cancelled);
    EXPECT_FALSE(passed);
    EXPECT_FALSE(outerPassed);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(outerFreed, 1);
    // The inner delay had most of its second left, yet it is no longer waiting in the scheduler.
    EXPECT_EQ(TaskScheduler::PendingCount(), 0);
}

TEST_F(Cancellation, AnAlreadyCancelledTokenEndsTheTaskAtItsFirstWait) {
    CancellationTokenSource source;
    source.Cancel();
    int freed = 0;
    bool passed = false;
    Task<void> task = ProbedDelay(1.0, source.Token(), freed, passed);
    EXPECT_TRUE(task.IsCancelled());
    // The body did start, since the probe was made and destroyed; it ended at the wait without any
    // frame being stepped.
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(passed);
    bool afterWait = false;
    auto conditionBody = [&]() -> Task<void> {
        // The condition is already true, but the cancelled token wins, so the code after the wait
        // does not run.
        co_await Tasks::WaitUntil([] { return true; }, source.Token());
        afterWait = true;
    };
    Task<void> condition = conditionBody();
    EXPECT_TRUE(condition.IsCancelled());
    EXPECT_FALSE(afterWait);
}

TEST_F(Cancellation, LinkedSourcesDisposeAndObjectTokens) {
    CancellationTokenSource parent;
    CancellationTokenSource other;
    CancellationTokenSource linked = CancellationTokenSource::CreateLinked({parent.Token(), other.Token()});
    EXPECT_FALSE(linked.IsCancellationRequested());
    // Cancelling one parent is enough to cancel the linked source, and it does not spread to the
    // other parent.
    parent.Cancel();
    EXPECT_TRUE(linked.Token().IsCancellationRequested());
    EXPECT_FALSE(other.IsCancellationRequested());

    // A disposed linked source no longer follows its parents; a disposed source ignores Cancel.
    CancellationTokenSource second;
    CancellationTokenSource follower = CancellationTokenSource::CreateLinked({second.Token()});
    follower.Dispose();
    second.Cancel();
    EXPECT_FALSE(follower.Token().IsCancellationRequested());
    LogCapture log;
    follower.Cancel();
    EXPECT_FALSE(follower.IsCancellationRequested());
    EXPECT_TRUE(log.Contains("disposed"));

    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
    auto* object = GameObject::Create("owner");
    // The token follows the object's life: it is still clear right after creation and set once the
    // destroyed object is gone at the end of the frame.
    CancellationToken onDestroy = CancellationToken::FromObject(*object);
    EXPECT_FALSE(onDestroy.IsCancellationRequested());
    Object::Destroy(object);
    Frames(1);
    EXPECT_TRUE(onDestroy.IsCancellationRequested());
}

TEST_F(Cancellation, WhenAllWaitsForEveryTaskThenEndsCancelled) {
    CancellationTokenSource source;
    int freed = 0;
    bool passed = false;
    auto longerBody = []() -> Task<void> { co_await ValueAfterFrames(4, 0); };
    Task<void> longer = longerBody();
    Task<void> all = Tasks::WhenAll({ProbedDelay(10, source.Token(), freed, passed), longer});
    source.Cancel();
    Frames(1);
    // The delay was cancelled in frame 1, but the combined task stays open until the longer one
    // ends in frame 4.
    EXPECT_FALSE(all.IsCompleted());
    Frames(3);
    EXPECT_TRUE(longer.IsSucceeded());
    // One cancelled member decides the outcome, even though the last one to finish succeeded.
    EXPECT_TRUE(all.IsCancelled());
}

TEST_F(Cancellation, WasCancelledTurnsACancelledWaitIntoAnAnswer) {
    CancellationTokenSource source;
    std::vector<std::string> steps;
    auto body = [&]() -> Task<void> {
        // WasCancelled turns the outcome into a bool, so the body runs on to its end and the task
        // succeeds in spite of the cancellation.
        bool first = co_await Tasks::WasCancelled(Tasks::Delay(1.0 / 60, source.Token()));
        steps.push_back(first ? "cancelled" : "waited");
        bool second = co_await Tasks::WasCancelled(Tasks::Delay(1.0, source.Token()));
        steps.push_back(second ? "cancelled" : "waited");
    };
    Task<void> task = body();
    // The first delay lasts one frame; the extra frame makes sure that the one-second delay is the
    // one being cancelled.
    Frames(2);
    source.Cancel();
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"waited", "cancelled"}));
    EXPECT_TRUE(task.IsSucceeded());
}

TEST_F(Cancellation, WorldResetFreesEveryWaitingFrame) {
    int freed = 0;
    bool passed = false;
    Task<void> task = ProbedDelay(100, {}, freed, passed);
    EXPECT_EQ(TaskScheduler::PendingCount(), 1);
    // The reset ends waiting tasks itself: the frame is freed and the task cancelled with no step
    // in between.
    World::Instance().Reset();
    EXPECT_EQ(freed, 1);
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_EQ(TaskScheduler::PendingCount(), 0);
}

class TaskFailures : public CoreTest::CoreFixture {};

// The text is taken by value, so the coroutine keeps its own copy across the wait.
Task<int> FailsAfterAFrame(std::string why) {
    co_await Tasks::NextFrame();
    throw std::runtime_error(why);
}

TEST_F(TaskFailures, AFireAndForgetFailureIsLoggedAndGoesNoFurther) {
    LogCapture log;
    FailsAfterAFrame("board missing").Forget("loading the board");
    // The failure surfaces while the frame is stepped, so it must not escape from the frame loop
    // into its caller.
    EXPECT_NO_THROW(Frames(1));
    EXPECT_TRUE(log.Contains("[Task] unhandled failure in loading the board: board missing"));
}

TEST_F(TaskFailures, AnAwaitedFailureReachesTheAwaiterOnly) {
    LogCapture log;
    std::string caught;
    auto catcher = [&]() -> Task<void> {
        try {
            co_await FailsAfterAFrame("no map");
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    catcher().Forget();
    Frames(1);
    EXPECT_EQ(caught, "no map");
    // The awaiter handled the exception, so nothing is logged although catcher itself was started
    // with Forget.
    EXPECT_FALSE(log.Contains("unhandled"));

    // Uncaught, it travels up to the outermost task, which is logged once.
    auto rethrower = []() -> Task<void> { co_await FailsAfterAFrame("deep"); };
    Task<void> outer = rethrower();
    Frames(1);
    EXPECT_TRUE(outer.IsFaulted());
    EXPECT_EQ(outer.ErrorMessage(), "deep");
    // Lets go of the faulted task after its error was read; this must not log it as unhandled.
    outer = {};
    EXPECT_FALSE(log.Contains("unhandled"));
}

} // namespace

namespace {

// Frames go on while the worker runs; the limit only keeps a broken test from hanging.
template <class T> void StepUntilSettled(const Task<T>& task) {
    // A steady clock is used because changes to the system time do not move it. If the limit is
    // reached the task is left unfinished, and the caller's assertion on its state fails.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class OffFrameWork : public CoreTest::CoreFixture {};

// The work runs on another thread; its result, or its failure, comes back on the main thread
// (at once when the work was done before the wait began, else in a later frame).
TEST_F(OffFrameWork, ResultsAndFailuresComeBackOnTheFrameLoop) {
    const auto mainThread = std::this_thread::get_id();
    std::thread::id workedOn;
    Task<int> sum = Tasks::RunOffFrame<int>([&workedOn] {
        workedOn = std::this_thread::get_id();
        return 20 + 22;
    });
    StepUntilSettled(sum);
    ASSERT_TRUE(sum.IsSucceeded());
    EXPECT_EQ(sum.Result(), 42);
    // workedOn is written by the worker, so it is read only after the task has completed.
    EXPECT_NE(workedOn, mainThread);

    // The return type must be spelled out, because a body that only throws would otherwise be
    // deduced as void.
    Task<int> failing = Tasks::RunOffFrame<int>([]() -> int { throw std::runtime_error("unreadable"); });
    StepUntilSettled(failing);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_NE(failing.ErrorMessage().find("unreadable"), std::string::npos);
}

TEST_F(OffFrameWork, ACancelledWaitDropsTheResult) {
    CancellationTokenSource source;
    std::atomic<bool> release{false};
    Task<int> work = Tasks::RunOffFrame<int>(
        [&release] {
            // Keeps the worker busy until the test lets it go, so the result cannot be ready
            // before the cancellation.
            while (!release.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return 1;
        },
        source.Token());
    // Cancel has to come before the release; the other way round the work could finish first and
    // the test would depend on thread timing.
    source.Cancel();
    release.store(true);
    Frames(1);
    EXPECT_TRUE(work.IsCancelled());
}

} // namespace
