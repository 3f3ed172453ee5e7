#pragma once

#include <functional>
#include <string>

#include "platform/io/Result.h"
#include "platform/sdk/EventParameter.h"

namespace Platform::Sdk {

// What the analytics and remote-configuration service found when it checked what it needs on
// this device.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableUpdateRequired, UnavailableOther };

const char* DependencyStatusName(DependencyStatus status);

// The analytics half of the analytics and remote-configuration service (the remote
// configuration is IRemoteConfig).
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    // Checks, and where it can fixes, what the service needs; the answer comes later on the main
    // thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
    // Sends one event with its typed parameters. A failure says why; the event is then lost.
    virtual Result LogEvent(const std::string& name, const EventParameters& parameters) = 0;
};

} // namespace Platform::Sdk
