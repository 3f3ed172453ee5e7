#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "platform/core/Tasks.h"

namespace Platform::Tasks {

// Runs work on a worker thread and resumes the awaiting task on the frame loop with its result:
// for work that would stall a frame, such as reading a large download. The work gets its inputs
// by value and gives back a value; it must not touch scene objects or anything else of the main
// thread. A failure inside becomes the task's failure. When the wait is cancelled the result is
// dropped, and the worker is still waited for before its inputs are freed.
template <class T> Task<T> RunOffFrame(std::function<T()> work, CancellationToken token = {}) {
    auto result = std::make_shared<std::future<T>>(std::async(std::launch::async, std::move(work)));
    std::function<bool()> ready = [result] {
        return result->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    WaitAwaiter wait = WaitUntil(std::move(ready), std::move(token));
    co_await wait;
    co_return result->get();
}

} // namespace Platform::Tasks
