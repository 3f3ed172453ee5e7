#pragma once

#include <string>

#include "platform/io/Result.h"
#include "platform/sdk/EventParameter.h"

namespace Platform::Sdk {

// The engine's own analytics: custom events with typed parameters.
class IEngineAnalytics {
public:
    virtual ~IEngineAnalytics() = default;
    // A failure says why; the event is then lost.
    virtual Result CustomEvent(const std::string& name, const EventParameters& parameters) = 0;
};

} // namespace Platform::Sdk
