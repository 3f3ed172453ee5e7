#pragma once

#include <memory>

#include "platform/sdk/DesktopEventLog.h"
#include "platform/sdk/engineanalytics/IEngineAnalytics.h"

namespace Platform::Sdk {

// Engine analytics on the desktop: every custom event goes to the events log under the
// destination "engine".
class DesktopEngineAnalytics : public IEngineAnalytics {
public:
    static constexpr const char* Destination = "engine";

    explicit DesktopEngineAnalytics(std::shared_ptr<DesktopEventLog> log) : _log(std::move(log)) {}

    Result CustomEvent(const std::string& name, const EventParameters& parameters) override {
        return _log->Append(Destination, name, parameters);
    }

private:
    std::shared_ptr<DesktopEventLog> _log;
};

} // namespace Platform::Sdk
