#pragma once

#include <coroutine>
#include <functional>
#include <vector>

#include "platform/core/CancellationToken.h"
#include "platform/core/Task.h"

namespace Platform {

// Resumes waiting coroutines from the frame loop: next-frame waits, delays and conditions in the
// update phase (after the components' updates), end-of-frame waits in the end-of-frame phase
// (before the deferred destroys). Before each resume it checks the wait's cancellation token and
// the coroutine's routine owner; a wait that may not resume has its coroutine frame destroyed.
class TaskScheduler {
public:
    enum class Wake { NextFrame, EndOfFrame, ScaledTime, Realtime, Condition };

    struct Wait {
        Wake kind = Wake::NextFrame;
        double seconds = 0;
        std::function<bool()> condition;
        CancellationToken token;
    };

    // The order of the scheduler's handlers in their phases.
    static constexpr int HandlerOrder = -1000;

    static void Suspend(std::coroutine_handle<> handle, Detail::PromiseBase& promise, Wait wait);
    // Coroutines waiting now.
    static int PendingCount();
    // Destroys every waiting coroutine (their tasks end cancelled). World::Reset calls it.
    static void Reset();

private:
    struct Entry {
        std::coroutine_handle<> handle;
        Detail::PromiseBase* promise;
        Wait wait;
        long frame;     // frame count when the wait began (end of frame: the frame it wakes in)
        long pass;      // update passes run before the wait began
        double until;   // for timed waits
    };

    static void EnsureInstalled();
    static void RunUpdate();
    static void RunEndOfFrame();
    static bool Due(const Entry& entry, long pass);
    static void DropIfReset(std::vector<Entry>& kept, long generation);
    static void Merge(std::vector<Entry>& list, std::vector<Entry>& kept);

    static inline std::vector<Entry> _update;
    static inline std::vector<Entry> _endOfFrame;
    static inline std::vector<Entry> _spare; // the update list's second buffer
    static inline long _passes = 0;
    static inline long _generation = 0;
    static inline bool _installed = false;
};

} // namespace Platform
