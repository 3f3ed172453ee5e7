/*
 * Resumes or frees the coroutines waiting on a task when it ends. A task that runs to its end
 * passes its waiters to NextAfter, while a frame destroyed early goes through EndCancelled. Before
 * resuming a waiter, both ask ShouldStop, so a stopped routine is freed instead.
 */
#include "platform/core/Task.h"

#include "platform/core/Log.h"

namespace Platform::Detail {

void ResumeContinuation(Continuation c) {
    if (!c) {
        return;
    }
    if (c.promise != nullptr && c.promise->ShouldStop()) {
        c.handle.destroy();
        return;
    }
    c.handle.resume();
}

std::coroutine_handle<> NextAfter(std::vector<Continuation> waiting) {
    if (waiting.empty()) {
        return std::noop_coroutine();
    }
    // Earlier waiters run here as nested calls; the last is returned so the final suspend can
    // transfer to it without deepening the stack.
    for (size_t i = 0; i + 1 < waiting.size(); ++i) {
        ResumeContinuation(waiting[i]);
    }
    Continuation last = waiting.back();
    if (last.promise != nullptr && last.promise->ShouldStop()) {
        last.handle.destroy();
        return std::noop_coroutine();
    }
    return last.handle;
}

TaskStateBase::~TaskStateBase() {
    if (status == TaskStatus::Faulted && !observed) {
        std::string where = label.empty() ? std::string() : " in " + label;
        Log::Error("[Task] unhandled failure" + where + ": " + ErrorMessage());
    }
}

std::string TaskStateBase::ErrorMessage() const {
    if (!error) {
        return {};
    }
    try {
        // An exception_ptr gives no direct access to its message, so it is rethrown and caught by
        // type.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void TaskStateBase::EndCancelled() {
    status = TaskStatus::Cancelled;
    // The list is detached first, so waiters that run or are destroyed below cannot alter it
    // mid-loop.
    std::vector<Continuation> waiting = std::exchange(continuations, {});
    for (Continuation& c : waiting) {
        if (c.resumeOnCancel) {
            ResumeContinuation(c);
        } else {
            // Cancellation travels up: a task awaiting a cancelled task ends cancelled too.
            c.handle.destroy();
        }
    }
}

} // namespace Platform::Detail
