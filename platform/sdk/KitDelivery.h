#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sdk/KitTiming.h"

namespace Platform::Sdk {

// How every kit hands its answers to the game: later, on the main thread, never inside the call
// that asked, and not at all once the kit that owes the answer is gone. Each kit implementation
// owns one; desktop kits post from their worker threads, fakes schedule with a KitTiming.
//
//   _delivery.Post([onDone] { onDone(DependencyStatus::Available); });
class KitDelivery {
public:
    KitDelivery();
    ~KitDelivery();
    KitDelivery(const KitDelivery&) = delete;
    KitDelivery& operator=(const KitDelivery&) = delete;

    // From any thread: runs at the start of a later frame (MainThreadQueue).
    void Post(std::function<void()> answer) const;
    // Main thread: as the timing says; a held answer waits for ReleaseHeld.
    void Schedule(KitTiming timing, std::function<void()> answer);

    // Posts every held answer, in the order they were held; how many there were.
    int ReleaseHeld();
    int HeldCount() const { return static_cast<int>(_held.size()); }

private:
    std::shared_ptr<std::atomic<bool>> _alive;
    std::vector<std::function<void()>> _held;
};

} // namespace Platform::Sdk
