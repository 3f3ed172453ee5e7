#pragma once

#include <string>
#include <vector>

#include "platform/sdk/engineanalytics/IEngineAnalytics.h"

namespace Platform::Sdk {

// The engine analytics for tests: keeps every event; sending can be made to fail.
class FakeEngineAnalytics : public IEngineAnalytics {
public:
    struct SentEvent {
        std::string name;
        EventParameters parameters;
    };

    // Not empty: every event fails with this text and is not kept.
    std::string sendFailure;

    Result CustomEvent(const std::string& name, const EventParameters& parameters) override {
        if (!sendFailure.empty()) {
            return Result::Failure(sendFailure);
        }
        _sent.push_back({name, parameters});
        return Result::Success();
    }

    const std::vector<SentEvent>& Sent() const { return _sent; }

private:
    std::vector<SentEvent> _sent;
};

} // namespace Platform::Sdk
