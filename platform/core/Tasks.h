#pragma once

#include <exception>
#include <functional>
#include <vector>

#include "platform/core/CancellationToken.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/WallClock.h"

// The waits a task or routine can co_await. Each takes an optional cancellation token: when the
// token is (or becomes) cancelled the waiting task ends as cancelled, its frame freed; nothing is
// thrown into the game's code.
namespace Platform::Tasks {

struct WaitAwaiter {
    TaskScheduler::Wait wait;
    bool readyAtOnce = false;

    bool await_ready() const { return readyAtOnce && !wait.token.IsCancellationRequested(); }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) {
        Detail::PromiseBase& promise = Detail::BaseOf(handle);
        if (wait.token.IsCancellationRequested()) {
            handle.destroy();
            return;
        }
        TaskScheduler::Suspend(handle, promise, std::move(wait));
    }
    void await_resume() const {}
};

// Resumes in the next frame's update phase.
inline WaitAwaiter NextFrame(CancellationToken token = {}) {
    return {{TaskScheduler::Wake::NextFrame, 0, {}, std::move(token)}};
}
// Resumes in this frame's end-of-frame phase, or the next frame's when that phase has begun.
inline WaitAwaiter EndOfFrame(CancellationToken token = {}) {
    return {{TaskScheduler::Wake::EndOfFrame, 0, {}, std::move(token)}};
}

enum class DelayType { Scaled, Realtime };

// Resumes in the first update phase at which the time has moved on by seconds: scaled game time
// (Time::TimeSinceStart) or real time (Time::RealtimeSinceStartup, which runs on while paused).
// Zero or less waits one frame.
inline WaitAwaiter Delay(double seconds, DelayType type = DelayType::Scaled, CancellationToken token = {}) {
    if (seconds <= 0) {
        return NextFrame(std::move(token));
    }
    auto kind = type == DelayType::Scaled ? TaskScheduler::Wake::ScaledTime : TaskScheduler::Wake::Realtime;
    return {{kind, seconds, {}, std::move(token)}};
}
inline WaitAwaiter Delay(double seconds, CancellationToken token) {
    return Delay(seconds, DelayType::Scaled, std::move(token));
}
inline WaitAwaiter DelayRealtime(double seconds, CancellationToken token = {}) {
    return Delay(seconds, DelayType::Realtime, std::move(token));
}

// Checks the condition at once; while false, again in each later update phase.
inline WaitAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {}) {
    bool now = condition();
    return {{TaskScheduler::Wake::Condition, 0, std::move(condition), std::move(token)}, now};
}
inline WaitAwaiter WaitWhile(std::function<bool()> condition, CancellationToken token = {}) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

// Resumes in the first update phase at which the machine's clock (WallClock) has moved on by
// seconds, however many frames that takes: for waits on the outside world, which must not speed
// up with a headless run's frames.
inline WaitAwaiter DelayWallClock(double seconds, CancellationToken token = {}) {
    const double until = WallClock::Seconds() + seconds;
    return WaitUntil([until] { return WallClock::Seconds() >= until; }, std::move(token));
}

// co_await EndCancelled() ends the running task as cancelled.
struct CancelAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) {
        (void)Detail::BaseOf(handle);
        handle.destroy();
    }
    void await_resume() const noexcept {}
};
inline CancelAwaiter EndCancelled() { return {}; }

inline Task<void> Completed() { co_return; }

// Resumes in the update phase frames frames later (at once for 0 or less).
inline Task<void> DelayFrames(int frames, CancellationToken token = {}) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame(token);
    }
}

namespace Detail {
inline Task<void> RunWait(WaitAwaiter wait) { co_await wait; }
} // namespace Detail

// Waits like the given wait, but a cancellation does not end the awaiting task: it gives true.
//   if (co_await Tasks::WasCancelled(Tasks::Delay(2, token))) { ... }
inline Task<bool> WasCancelled(WaitAwaiter wait) {
    Task<void> inner = Detail::RunWait(std::move(wait));
    TaskStatus status = co_await inner.Settled();
    co_return status == TaskStatus::Cancelled;
}

// Ends when every task has ended: with the first failure if one failed, else cancelled if one
// was cancelled, else succeeded.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr failure;
    bool cancelled = false;
    for (auto& task : tasks) {
        TaskStatus status = co_await task.Settled();
        if (status == TaskStatus::Faulted && !failure) {
            failure = task.SharedState()->error;
        }
        cancelled = cancelled || status == TaskStatus::Cancelled;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (cancelled) {
        co_await EndCancelled();
    }
}

namespace Detail {
template <class T> Task<void> AwaitOnly(Task<T> task) { co_await task; }
} // namespace Detail

template <class T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<Task<void>> waits;
    waits.reserve(tasks.size());
    for (auto& task : tasks) {
        waits.push_back(Detail::AwaitOnly(task));
    }
    co_await WhenAll(std::move(waits));
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& task : tasks) {
        results.push_back(task.Result());
    }
    co_return results;
}

} // namespace Platform::Tasks
