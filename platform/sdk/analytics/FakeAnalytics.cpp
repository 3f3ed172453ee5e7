/*
 * Schedules the scripted dependency status and stores events in the order sent.
 */
#include "platform/sdk/analytics/FakeAnalytics.h"

#include <utility>

namespace Platform::Sdk {

void FakeAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) {
    ++_dependencyChecks;
    // The status is copied at the call; a later change affects only later checks.
    _delivery.Schedule(dependencyTiming, [onChecked = std::move(onChecked), status = dependencyStatus] {
        if (onChecked) {
            onChecked(status);
        }
    });
}

Result FakeAnalytics::LogEvent(const std::string& name, const EventParameters& parameters) {
    // Checked first, so a failed event is not stored.
    if (!sendFailure.empty()) {
        return Result::Failure(sendFailure);
    }
    _sent.push_back({name, parameters});
    return Result::Success();
}

} // namespace Platform::Sdk
