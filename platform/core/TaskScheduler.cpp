/*
 * Parks suspended coroutines in two lists and drains them from two frame-loop handlers. Suspend
 * stamps a wait with the frame, pass or deadline it is measured against and files it; RunUpdate
 * and RunEndOfFrame take their list out and destroy, keep or resume its entries. A resumed
 * coroutine may suspend again, so new waits land in the emptied static list while the pass works
 * on its own copy, and Merge joins the two afterwards. A generation count tells a running pass
 * that Reset was called meanwhile.
 */
#include "platform/core/TaskScheduler.h"

#include <iterator>

#include "platform/core/FrameLoop.h"
#include "platform/core/Time.h"

namespace Platform {
namespace {
// Frame times add up in steps of binary fractions; a delay of 0.25 s at 60 frames a second must
// end on the 15th frame, not the 16th.
constexpr double TimeTolerance = 1e-9;
} // namespace

void TaskScheduler::EnsureInstalled() {
    if (_installed) {
        return;
    }
    _installed = true;
    FrameLoop::AddHandler(FramePhase::Update, &TaskScheduler::RunUpdate, HandlerOrder);
    FrameLoop::AddHandler(FramePhase::EndOfFrame, &TaskScheduler::RunEndOfFrame, HandlerOrder);
}

void TaskScheduler::Suspend(std::coroutine_handle<> handle, Detail::PromiseBase& promise, Wait wait) {
    EnsureInstalled();
    Entry entry{handle, &promise, std::move(wait), Time::FrameCount(), _passes, 0};
    switch (entry.wait.kind) {
    case Wake::EndOfFrame: {
        // During frame 10's update the wait is stamped 10 and wakes at that frame's end; once the
        // end-of-frame phase has begun, or between frames, it is stamped one past the current
        // count.
        bool beforeThisFramesEnd = FrameLoop::InFrame() && FrameLoop::CurrentPhase() < FramePhase::EndOfFrame;
        entry.frame = Time::FrameCount() + (beforeThisFramesEnd ? 0 : 1);
        _endOfFrame.push_back(std::move(entry));
        return;
    }
    case Wake::ScaledTime:
        entry.until = Time::TimeSinceStart() + entry.wait.seconds;
        break;
    case Wake::Realtime:
        entry.until = Time::RealtimeSinceStartup() + entry.wait.seconds;
        break;
    case Wake::NextFrame:
    case Wake::Condition:
        break;
    }
    _update.push_back(std::move(entry));
}

// Entries that a running pass has taken out are not counted until they are merged back.
int TaskScheduler::PendingCount() { return static_cast<int>(_update.size() + _endOfFrame.size()); }

bool TaskScheduler::Due(const Entry& entry, long pass) {
    switch (entry.wait.kind) {
    case Wake::NextFrame:
        // A wait begun in frame 10 ahead of the update pass is seen by that pass but kept, and
        // wakes in frame 11.
        return Time::FrameCount() > entry.frame;
    case Wake::ScaledTime:
        return entry.pass < pass && Time::TimeSinceStart() + TimeTolerance >= entry.until;
    case Wake::Realtime:
        return entry.pass < pass && Time::RealtimeSinceStartup() + TimeTolerance >= entry.until;
    case Wake::Condition:
        return entry.pass < pass && entry.wait.condition();
    case Wake::EndOfFrame:
        return Time::FrameCount() >= entry.frame;
    }
    return false;
}

void TaskScheduler::Merge(std::vector<Entry>& list, std::vector<Entry>& kept) {
    // Waits that began during the pass go after those that were kept, so order stays by start.
    kept.insert(kept.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list = std::move(kept);
}

void TaskScheduler::DropIfReset(std::vector<Entry>& kept, long generation) {
    if (generation == _generation) {
        return;
    }
    // Leaves kept empty, so the Merge that follows brings back nothing from before the reset.
    std::vector<Entry> dropped = std::move(kept);
    kept.clear();
    for (Entry& entry : dropped) {
        entry.handle.destroy();
    }
}

void TaskScheduler::RunUpdate() {
    long pass = ++_passes;
    long generation = _generation;
    // Two buffers swap roles each pass so a frame with many waits allocates nothing.
    std::vector<Entry> entries;
    entries.swap(_update);
    std::vector<Entry> kept;
    kept.swap(_spare);
    kept.clear();
    kept.reserve(entries.size());
    for (Entry& entry : entries) {
        if (generation != _generation) {
            entry.handle.destroy(); // reset while this pass ran
            continue;
        }
        // Comes before Due, so a cancelled two-second delay ends at the next pass, not at its
        // deadline, and a cancelled condition is not called again.
        if (entry.promise->ShouldStop() || entry.wait.token.IsCancellationRequested()) {
            entry.handle.destroy();
            continue;
        }
        if (!Due(entry, pass)) {
            kept.push_back(std::move(entry));
            continue;
        }
        entry.handle.resume();
    }
    // Must come before Merge: Reset empties the static lists but cannot see this local one, and
    // merging it first would put waits from before the reset back in the queue.
    DropIfReset(kept, generation);
    Merge(_update, kept);
    // Frees the conditions and tokens of finished waits but keeps the capacity, which the next
    // pass picks up from _spare.
    entries.clear();
    _spare.swap(entries);
}

void TaskScheduler::RunEndOfFrame() {
    long generation = _generation;
    std::vector<Entry> entries = std::move(_endOfFrame);
    _endOfFrame.clear();
    std::vector<Entry> kept;
    for (Entry& entry : entries) {
        if (generation != _generation) {
            entry.handle.destroy();
            continue;
        }
        if (entry.promise->ShouldStop() || entry.wait.token.IsCancellationRequested()) {
            entry.handle.destroy();
            continue;
        }
        // The pass number is 0 because Due compares only frames for end-of-frame waits.
        if (!Due(entry, 0)) {
            kept.push_back(std::move(entry));
            continue;
        }
        entry.handle.resume();
    }
    DropIfReset(kept, generation);
    Merge(_endOfFrame, kept);
}

void TaskScheduler::Reset() {
    // Raised before anything is destroyed, so that a pass further up the call stack destroys the
    // rest of its entries instead of resuming them.
    ++_generation;
    // Destroying a frame can resume a settled waiter that waits again; repeat until quiet.
    for (int round = 0; round < 64 && (!_update.empty() || !_endOfFrame.empty()); ++round) {
        // Moved out first, since a destroy can lead to Suspend, which would grow the list being
        // walked.
        std::vector<Entry> entries = std::move(_update);
        _update.clear();
        for (Entry& entry : _endOfFrame) {
            entries.push_back(std::move(entry));
        }
        _endOfFrame.clear();
        for (Entry& entry : entries) {
            entry.handle.destroy();
        }
    }
    _passes = 0;
}

} // namespace Platform
