/*
 * Records what a test's code asks of the attribution kit and plays back the conversion answer the
 * test configured. InitSDK keeps the keys and handlers, StartSDK picks one handler by
 * conversionKind and schedules it, and sends are either kept or refused according to sendFailure.
 */
#include "platform/sdk/attribution/FakeAttribution.h"

#include <utility>

namespace Platform::Sdk {

void FakeAttribution::InitSDK(const std::string& devKey, const std::string& appId,
                              std::optional<AttributionConversionHandlers> conversionHandlers) {
    _devKey = devKey;
    _appId = appId;
    _handlers = std::move(conversionHandlers);
}

// The start is recorded even when no answer follows. The kind, text and timing are read here, so a
// test has to set them before this call.
void FakeAttribution::StartSDK() {
    _started = true;
    if (!_handlers || conversionKind == ConversionKind::None) {
        return;
    }
    std::function<void(const std::string&)> handler;
    switch (conversionKind) {
    case ConversionKind::DataSuccess:
        handler = _handlers->onConversionDataSuccess;
        break;
    case ConversionKind::DataFail:
        handler = _handlers->onConversionDataFail;
        break;
    case ConversionKind::AppOpen:
        handler = _handlers->onAppOpenAttribution;
        break;
    case ConversionKind::AppOpenFailure:
        handler = _handlers->onAppOpenAttributionFailure;
        break;
    case ConversionKind::None:
        break;
    }
    // The handler and text are copied into the task, so changing conversionText afterwards does
    // not alter an answer already scheduled. An unset handler is skipped on delivery, as calling
    // an empty std::function throws.
    _delivery.Schedule(conversionTiming, [handler = std::move(handler), text = conversionText] {
        if (handler) {
            handler(text);
        }
    });
}

Result FakeAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
    // The refusal comes before the push, so a failed event never shows up in Sent.
    if (!sendFailure.empty()) {
        return Result::Failure(sendFailure);
    }
    _sent.push_back({name, values});
    return Result::Success();
}

Result FakeAttribution::LogAdRevenue(const AdRevenueReport& report) {
    if (!sendFailure.empty()) {
        return Result::Failure(sendFailure);
    }
    _revenues.push_back(report);
    return Result::Success();
}

} // namespace Platform::Sdk
