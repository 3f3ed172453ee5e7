#pragma once

#include <vector>

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/remoteconfig/IRemoteConfig.h"
#include "platform/sdk/remoteconfig/RemoteConfigStore.h"

namespace Platform::Sdk {

// The remote-configuration kit for tests: a fetch ends as the test chose (completed, cancelled or
// faulted, with the info the service then reports and the values it brings), when it chose.
// Activation takes what a successful fetch brought.
class FakeRemoteConfig : public StoredRemoteConfig {
public:
    struct FetchAnswer {
        KitTaskResult result = KitTaskResult::Completed();
        // What Info reports once the fetch has ended (its fetch time is stamped with now when left
        // at its default).
        RemoteConfigInfo info{RemoteConfigFetchStatus::Success, RemoteConfigFailureReason::Invalid, {}, {}};
        // The values of a completed, successful fetch, in the service's order.
        RemoteConfigValues values;
    };

    FetchAnswer fetchAnswer;
    KitTiming fetchTiming;
    KitTaskResult activateResult = KitTaskResult::Completed();
    KitTiming activateTiming;

    void SetDefaults(RemoteConfigValues defaults, std::function<void(KitTaskResult)> onDone) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(KitTaskResult)> onDone) override;
    void Activate(std::function<void(KitTaskResult, bool activated)> onDone) override;

    // The cache ages of the fetches asked for so far, and the defaults last given.
    const std::vector<double>& Fetches() const { return _fetches; }
    const RemoteConfigValues& DefaultsGiven() const { return _defaultsGiven; }
    int SetDefaultsCount() const { return _setDefaultsCount; }
    int ReleaseHeld() { return _delivery.ReleaseHeld(); }

private:
    KitDelivery _delivery;
    std::vector<double> _fetches;
    RemoteConfigValues _defaultsGiven;
    int _setDefaultsCount = 0;
};

} // namespace Platform::Sdk
