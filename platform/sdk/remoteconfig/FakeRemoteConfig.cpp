/*
 * Plays the remote configuration service from answers a test sets in advance. SetDefaults fills
 * the store at once, while Fetch and Activate do their work inside the scheduled task, so a test
 * can look at the state in between. Values reach the store only from a successful fetch, and
 * Activate then takes them from there.
 */
#include "platform/sdk/remoteconfig/FakeRemoteConfig.h"

#include <utility>

namespace Platform::Sdk {

void FakeRemoteConfig::SetDefaults(RemoteConfigValues defaults, std::function<void(KitTaskResult)> onDone) {
    ++_setDefaultsCount;
    _defaultsGiven = defaults;
    _store.SetDefaults(std::move(defaults));
    _delivery.Post([onDone = std::move(onDone)] {
        if (onDone) {
            onDone(KitTaskResult::Completed());
        }
    });
}

void FakeRemoteConfig::Fetch(double cacheExpirationSeconds, std::function<void(KitTaskResult)> onDone) {
    _fetches.push_back(cacheExpirationSeconds);
    _info.lastFetchStatus = RemoteConfigFetchStatus::Pending;
    // The answer is copied now, so a test may set fetchAnswer for the next fetch while this one is
    // pending. The lambda is mutable because the values are moved out of that copy.
    _delivery.Schedule(fetchTiming, [this, answer = fetchAnswer, onDone = std::move(onDone)]() mutable {
        _info = answer.info;
        // Both must hold: a completed task whose info says Failure updates the info but brings no
        // values, as with an HTTP error in the desktop kit.
        const bool success = answer.result.status == KitTaskStatus::Completed &&
                             answer.info.lastFetchStatus == RemoteConfigFetchStatus::Success;
        if (success) {
            if (_info.fetchTime == DateTime{}) {
                _info.fetchTime = DateTime::UtcNow();
            }
            _store.SetFetched(std::move(answer.values));
        }
        if (onDone) {
            onDone(answer.result);
        }
    });
}

void FakeRemoteConfig::Activate(std::function<void(KitTaskResult, bool activated)> onDone) {
    _delivery.Schedule(activateTiming, [this, result = activateResult, onDone = std::move(onDone)] {
        // The store is touched only if the chosen result is completed; otherwise the fetched
        // values stay waiting and activated is false.
        const bool activated = result.status == KitTaskStatus::Completed && _store.Activate();
        if (onDone) {
            onDone(result, activated);
        }
    });
}

} // namespace Platform::Sdk
