#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/io/DateTime.h"
#include "platform/sdk/KitTaskResult.h"

namespace Platform::Sdk {

// How the last fetch of the remote configuration went.
enum class RemoteConfigFetchStatus { Success, Failure, Pending };
// Why it failed: the server refused for now (throttled), an error, or another reason.
enum class RemoteConfigFailureReason { Invalid, Throttled, Error };

struct RemoteConfigInfo {
    RemoteConfigFetchStatus lastFetchStatus = RemoteConfigFetchStatus::Failure;
    RemoteConfigFailureReason lastFetchFailureReason = RemoteConfigFailureReason::Invalid;
    // UTC of the last successful fetch.
    DateTime fetchTime;
    // UTC until which a throttled service refuses fetches.
    DateTime throttledEndTime;
};

// Key and text value pairs.
using RemoteConfigValues = std::vector<std::pair<std::string, std::string>>;

// The remote-configuration half of the analytics and remote-configuration service: texts by key,
// fetched from the service and then activated. Every answer comes later on the main thread.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // The values a key has while no activated value covers it.
    virtual void SetDefaults(RemoteConfigValues defaults, std::function<void(KitTaskResult)> onDone) = 0;
    // Asks the service for the configuration, unless the last successful fetch is younger than
    // cacheExpirationSeconds (0: always asks). The values fetched wait for Activate.
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(KitTaskResult)> onDone) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // Makes the last fetched values the active ones; `activated` says whether there were new
    // ones to take.
    virtual void Activate(std::function<void(KitTaskResult, bool activated)> onDone) = 0;
    // The keys of the active configuration and of the defaults, in the service's order.
    virtual std::vector<std::string> Keys() const = 0;
    // A key's active text, else its default, else empty.
    virtual std::string GetValue(std::string_view key) const = 0;
};

} // namespace Platform::Sdk
