/*
 * Callables posted from different threads are appended to one mutex-guarded list, and RunPending
 * takes the whole list and runs it in posting order on the thread that calls it.
 */
#include "platform/core/MainThreadQueue.h"

namespace Platform {
namespace {

struct QueueState {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

QueueState& State() {
    static QueueState state;
    return state;
}

} // namespace

void MainThreadQueue::Post(std::function<void()> work) {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    state.work.push_back(std::move(work));
}

int MainThreadQueue::RunPending() {
    QueueState& state = State();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(state.mutex);
        // Swapping empties the shared list under the lock, so the callables run unlocked and can
        // call Post themselves without deadlocking.
        batch.swap(state.work);
    }
    for (auto& work : batch) {
        work();
    }
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::HasPending() {
    QueueState& state = State();
    std::lock_guard lock(state.mutex);
    return !state.work.empty();
}

} // namespace Platform
