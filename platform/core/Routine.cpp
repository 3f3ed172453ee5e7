/*
 * Starts, tracks and stops coroutines owned by components. StartRoutine stores the owner, its
 * object and the object's deactivation count in a RoutineState attached to the coroutine's
 * promise. Code about to resume the coroutine asks ShouldStop, and frees the frame instead when
 * IsOver holds. Stopping therefore only sets a flag; the frame stays until its next resume is
 * attempted.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace Platform {
namespace {
// Weak: a routine's state lives as long as its frame or a handle.
std::vector<std::weak_ptr<Detail::RoutineState>>& Running() {
    // Allocated once and never freed, so the list stays usable during static destruction.
    static auto* running = new std::vector<std::weak_ptr<Detail::RoutineState>>();
    return *running;
}
} // namespace

bool Detail::RoutineState::IsOver() const {
    // The count catches an object switched off and on again between resumes: 3 at the start and 4
    // now means over, although the object is active.
    return stopped || !owner || owner->IsPendingDestroy() || !object || !object->ActiveInHierarchy() ||
           object->DeactivationCount() != deactivationsAtStart;
}

bool Detail::PromiseBase::ShouldStop() const { return routine != nullptr && routine->IsOver(); }

bool RoutineHandle::IsRunning() const {
    return _state && _state->task && _state->task->status == TaskStatus::Running && !_state->IsOver();
}

void RoutineHandle::Stop() {
    if (_state) {
        _state->stopped = true;
    }
}

Task<void> RoutineHandle::AsTask() const {
    // The empty task reads as cancelled, so awaiting it directly also ends the awaiting coroutine.
    if (!_state || !_state->task) {
        return Task<void>();
    }
    return Task<void>(_state->task);
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    // Takes the frame away from routine, whose destructor would otherwise destroy it; each path
    // below must destroy or resume it.
    Routine::Handle handle = std::exchange(routine._handle, {});
    if (!handle) {
        return {};
    }
    GameObject& object = owner.GetGameObject();
    if (!owner.IsAlive() || !object.ActiveInHierarchy()) {
        Log::Error("[Routine] cannot start a routine of " + FullTypeName(typeid(owner)) + " because " +
                   object.Path() + " is inactive");
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<Detail::RoutineState>();
    state->owner = Ref<Component>(&owner);
    state->object = Ref<GameObject>(&object);
    state->deactivationsAtStart = object.DeactivationCount();
    state->task = handle.promise().state;
    state->task->label = FullTypeName(typeid(owner)) + " routine on " + object.Path();
    handle.promise().routine = state;

    auto& running = Running();
    // Expired entries are dropped at each start, which keeps the list from growing with every
    // routine ever run.
    std::erase_if(running, [](const std::weak_ptr<Detail::RoutineState>& weak) { return weak.expired(); });
    running.push_back(state);

    // This may run the body to its end and free the frame, so the promise must be filled in before
    // it and handle not used after it.
    handle.resume();
    return RoutineHandle(std::move(state));
}

void StopRoutines(const Component& owner) {
    for (auto& weak : Running()) {
        if (auto state = weak.lock(); state && state->owner.Get() == &owner) {
            state->stopped = true;
        }
    }
}

} // namespace Platform
