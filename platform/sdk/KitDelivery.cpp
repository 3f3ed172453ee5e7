/*
 * Queues answers for the main thread, each with a shared flag that the destructor clears and that
 * is read just before the answer runs. Queued work holds the flag itself and not this object, so
 * it can outlive the delivery.
 */
#include "platform/sdk/KitDelivery.h"

#include <utility>

#include "platform/core/MainThreadQueue.h"
#include "platform/core/Task.h"
#include "platform/core/Tasks.h"

namespace Platform::Sdk {
namespace {

Task<void> DeliverAfter(double seconds, std::shared_ptr<std::atomic<bool>> alive, std::function<void()> answer) {
    co_await Tasks::DelayRealtime(seconds);
    if (alive->load()) {
        answer();
    }
}

} // namespace

KitDelivery::KitDelivery() : _alive(std::make_shared<std::atomic<bool>>(true)) {}

KitDelivery::~KitDelivery() { _alive->store(false); }

void KitDelivery::Post(std::function<void()> answer) const {
    MainThreadQueue::Post([alive = _alive, answer = std::move(answer)] {
        if (alive->load()) {
            answer();
        }
    });
}

void KitDelivery::Schedule(KitTiming timing, std::function<void()> answer) {
    if (timing.held) {
        _held.push_back(std::move(answer));
    } else if (timing.delaySeconds > 0) {
        DeliverAfter(timing.delaySeconds, _alive, std::move(answer)).Forget("KitDelivery.After");
    } else {
        Post(std::move(answer));
    }
}

int KitDelivery::ReleaseHeld() {
    // Emptied before posting, so HeldCount is zero from here on. Moving the functions out below
    // leaves the local vector's length as it was, which the returned count relies on.
    std::vector<std::function<void()>> held = std::exchange(_held, {});
    for (auto& answer : held) {
        Post(std::move(answer));
    }
    return static_cast<int>(held.size());
}

} // namespace Platform::Sdk
