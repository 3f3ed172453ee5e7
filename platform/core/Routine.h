#pragma once

#include <coroutine>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Platform {

class Component;
class GameObject;

namespace Detail {
struct RoutineState {
    Ref<Component> owner;
    Ref<GameObject> object;
    long deactivationsAtStart = 0;
    bool stopped = false;
    std::shared_ptr<TaskState<void>> task;

    // Stopped for good: asked to stop, owner destroyed, or its object deactivated since the start
    // (even when active again now).
    bool IsOver() const;
};
} // namespace Detail

// A coroutine owned by a component, written like a task (co_await the same waits) but started
// through StartRoutine. Before every resume it checks its owner: once the owner is destroyed or
// its object deactivated, the routine never resumes and its frame is freed. Disabling the
// component alone does not stop it.
class Routine {
public:
    using promise_type = Detail::TaskPromise<void, true>;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    // A routine never started is simply dropped.
    ~Routine() {
        if (_handle) {
            _handle.destroy();
        }
    }

private:
    friend RoutineHandle StartRoutine(Component& owner, Routine routine);
    Handle _handle;
};

// Refers to a started routine; Stop ends it at its next resume.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}

    bool IsValid() const { return _state != nullptr; }
    bool IsRunning() const;
    void Stop();
    // Awaitable completion (cancelled when the routine was stopped).
    Task<void> AsTask() const;

private:
    std::shared_ptr<Detail::RoutineState> _state;
};

// Runs the routine at once up to its first wait. An owner whose object is inactive cannot start
// routines: the error is logged and the handle is invalid.
RoutineHandle StartRoutine(Component& owner, Routine routine);
// Stops every routine the component started.
void StopRoutines(const Component& owner);

} // namespace Platform
