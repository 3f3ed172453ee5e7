#pragma once

#include <string>
#include <vector>

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/analytics/IAnalytics.h"

namespace Platform::Sdk {

// The analytics kit for tests: the dependency check answers what the test chose, when it chose;
// every event sent is kept; sending can be made to fail.
class FakeAnalytics : public IAnalytics {
public:
    struct SentEvent {
        std::string name;
        EventParameters parameters;
    };

    // The dependency check's answer and when it arrives.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    KitTiming dependencyTiming;
    // Not empty: every LogEvent fails with this text and keeps nothing.
    std::string sendFailure;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onChecked) override;
    Result LogEvent(const std::string& name, const EventParameters& parameters) override;

    const std::vector<SentEvent>& Sent() const { return _sent; }
    void ClearSent() { _sent.clear(); }
    int DependencyChecks() const { return _dependencyChecks; }
    // Lets held answers go (they arrive at the start of the next frame).
    int ReleaseHeld() { return _delivery.ReleaseHeld(); }

private:
    KitDelivery _delivery;
    std::vector<SentEvent> _sent;
    int _dependencyChecks = 0;
};

} // namespace Platform::Sdk
