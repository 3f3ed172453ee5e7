#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

enum class TaskStatus { Running, Succeeded, Cancelled, Faulted };

template <class T = void> class Task;
class RoutineHandle;

namespace Detail {

struct RoutineState;

// What every coroutine of ours carries, so a wait can ask before resuming whether its coroutine
// still may run (a routine whose owner is gone or was deactivated may not).
struct PromiseBase {
    std::shared_ptr<RoutineState> routine;
    bool ShouldStop() const;
};

// The coroutine waiting for a task to end. With resumeOnCancel (a settled wait) it is resumed
// even when the task ends cancelled; otherwise cancellation ends it too.
struct Continuation {
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
    bool resumeOnCancel = false;
    explicit operator bool() const { return static_cast<bool>(handle); }
};

// Resumes c, or ends it when its routine may no longer run.
void ResumeContinuation(Continuation c);
// For symmetric transfer from a final suspend: resumes all but the last waiter and gives the
// handle to run next.
std::coroutine_handle<> NextAfter(std::vector<Continuation> waiting);

// Outcome of one task, shared by the coroutine frame (while it runs) and every Task handle.
// The frame owns itself: it is freed when it finishes, or destroyed by whatever it waits on when
// it is cancelled or stopped; dropping every Task handle never ends the coroutine.
struct TaskStateBase {
    TaskStatus status = TaskStatus::Running;
    std::exception_ptr error;
    bool observed = false;
    std::string label;
    std::vector<Continuation> continuations; // every coroutine awaiting this task

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    // A failure nobody awaited or read is logged here, so fire-and-forget work never fails
    // silently.
    ~TaskStateBase();

    std::string ErrorMessage() const;
    // Called by a frame destroyed before it finished.
    void EndCancelled();
};

template <class T> struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <> struct TaskState<void> : TaskStateBase {};

template <class T, bool Lazy> struct TaskPromise;

template <class T> struct ReturnValueMixin {
    std::shared_ptr<TaskState<T>> state;
    template <class U> void return_value(U&& value) { state->value.emplace(std::forward<U>(value)); }
};
template <> struct ReturnValueMixin<void> {
    std::shared_ptr<TaskState<void>> state;
    void return_void() {}
};

template <class T, bool Lazy> struct TaskPromise : PromiseBase, ReturnValueMixin<T> {
    using Handle = std::coroutine_handle<TaskPromise>;

    TaskPromise() { this->state = std::make_shared<TaskState<T>>(); }
    TaskPromise(const TaskPromise&) = delete;
    TaskPromise& operator=(const TaskPromise&) = delete;
    ~TaskPromise() {
        if (this->state->status == TaskStatus::Running) {
            this->state->EndCancelled();
        }
    }

    auto get_return_object();
    auto initial_suspend() noexcept {
        if constexpr (Lazy) {
            return std::suspend_always{};
        } else {
            return std::suspend_never{};
        }
    }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept {
            auto state = handle.promise().state;
            state->status = state->error ? TaskStatus::Faulted : TaskStatus::Succeeded;
            std::vector<Continuation> waiting = std::exchange(state->continuations, {});
            handle.destroy();
            return NextAfter(std::move(waiting));
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { this->state->error = std::current_exception(); }
};

template <class P> PromiseBase& BaseOf(std::coroutine_handle<P> handle) {
    static_assert(std::is_base_of_v<PromiseBase, P>, "only Platform tasks and routines can await this");
    return handle.promise();
}

} // namespace Detail

// The result of an eager coroutine: it runs at once up to its first wait, then resumes on the
// frame loop. Awaiting it from another task gives its value; a failure inside is rethrown to the
// awaiting task, and a cancelled task ends the awaiting task as cancelled too (use Settled() to
// look at the outcome instead). Handles are cheap to copy; they share one outcome.
// A task keeps running when every handle is gone, so one that uses a scene object should stop
// with it: give its waits CancellationToken::FromObject(object), or make it a Routine.
template <class T> class Task {
public:
    using promise_type = Detail::TaskPromise<T, false>;
    using State = Detail::TaskState<T>;

    Task() = default;
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    TaskStatus Status() const { return _state ? _state->status : TaskStatus::Cancelled; }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    // The failure's message (empty unless faulted); reading it counts as handling the failure.
    std::string ErrorMessage() const {
        if (!_state) {
            return {};
        }
        _state->observed = true;
        return _state->ErrorMessage();
    }

    // The value of a succeeded task (precondition: IsSucceeded()).
    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>> const U& Result() const {
        return *_state->value;
    }

    // Lets the task run on without anyone awaiting it; a failure is logged with the label.
    void Forget(std::string label = {}) {
        if (_state && !label.empty()) {
            _state->label = std::move(label);
        }
        _state.reset();
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept {
            return state->status == TaskStatus::Succeeded || state->status == TaskStatus::Faulted;
        }
        template <class P> bool await_suspend(std::coroutine_handle<P> awaiting) {
            if (state->status == TaskStatus::Cancelled) {
                awaiting.destroy(); // the awaiting task ends cancelled as well
                return true;
            }
            state->continuations.push_back({awaiting, &Detail::BaseOf(awaiting), false});
            return true;
        }
        decltype(auto) await_resume() {
            state->observed = true;
            if (state->error) {
                std::rethrow_exception(state->error);
            }
            if constexpr (!std::is_void_v<T>) {
                return std::move(*state->value);
            }
        }
    };
    Awaiter operator co_await() const { return Awaiter{_state ? _state : CancelledState()}; }

    // Waits for the task whatever its outcome, and gives that outcome; nothing is rethrown.
    struct SettledAwaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->status != TaskStatus::Running; }
        template <class P> void await_suspend(std::coroutine_handle<P> awaiting) {
            state->continuations.push_back({awaiting, &Detail::BaseOf(awaiting), true});
        }
        TaskStatus await_resume() {
            state->observed = true;
            return state->status;
        }
    };
    SettledAwaiter Settled() const { return SettledAwaiter{_state ? _state : CancelledState()}; }

    const std::shared_ptr<State>& SharedState() const { return _state; }

private:
    static std::shared_ptr<State> CancelledState() {
        auto state = std::make_shared<State>();
        state->status = TaskStatus::Cancelled;
        return state;
    }

    std::shared_ptr<State> _state;
};

template <class T, bool Lazy> auto Detail::TaskPromise<T, Lazy>::get_return_object() {
    if constexpr (Lazy) {
        return Handle::from_promise(*this);
    } else {
        return Task<T>(this->state);
    }
}

} // namespace Platform
