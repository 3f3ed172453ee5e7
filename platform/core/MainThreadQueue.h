#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

// Hands work from platform worker threads (downloads, SDK callbacks) back to the main thread.
// The frame loop runs everything posted so far at the start of each frame's input phase.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    // Runs the work posted before the call; work posted while it runs waits for the next call.
    static int RunPending();
    static bool HasPending();
};

} // namespace Platform
