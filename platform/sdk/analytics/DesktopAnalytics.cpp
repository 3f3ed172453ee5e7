/*
 * Reports dependencies as available through a posted callback and passes events to the shared log.
 */
#include "platform/sdk/analytics/DesktopAnalytics.h"

#include <utility>

namespace Platform::Sdk {

void DesktopAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
    _delivery.Post([onChecked = std::move(onChecked)] {
        if (onChecked) {
            onChecked(DependencyStatus::Available);
        }
    });
}

Result DesktopAnalytics::LogEvent(const std::string& name, const EventParameters& parameters) {
    // The log's own result goes back to the caller, failures included.
    return _log->Append(Destination, name, parameters);
}

} // namespace Platform::Sdk
