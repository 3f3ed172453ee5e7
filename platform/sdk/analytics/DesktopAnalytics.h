#pragma once

#include <memory>

#include "platform/sdk/DesktopEventLog.h"
#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/analytics/IAnalytics.h"

namespace Platform::Sdk {

// Analytics on the desktop: nothing to check or fix, and every event goes to the events log
// under the destination "analytics".
class DesktopAnalytics : public IAnalytics {
public:
    static constexpr const char* Destination = "analytics";

    explicit DesktopAnalytics(std::shared_ptr<DesktopEventLog> log) : _log(std::move(log)) {}

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) override;
    Result LogEvent(const std::string& name, const EventParameters& parameters) override;

private:
    std::shared_ptr<DesktopEventLog> _log;
    KitDelivery _delivery;
};

} // namespace Platform::Sdk
