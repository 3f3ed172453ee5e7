/*
 * Records each start and schedules the scripted answer, whatever the key.
 */
#include "platform/sdk/ads/FakeAdQuality.h"

#include <utility>

namespace Platform::Sdk {

void FakeAdQuality::Initialize(const std::string& appKey, AdQualityConfig config) {
    ++_initializations;
    _appKey = appKey;
    _config = std::move(config);
    // The error texts are copied now, so changing them later does not alter an answer already
    // scheduled.
    _delivery.Schedule(timing, [listener = _config.listener, name = failureName, message = failureMessage] {
        if (!listener) {
            return;
        }
        if (name.empty()) {
            listener->adQualitySdkInitSuccess();
        } else {
            listener->adQualitySdkInitFailed(name, message);
        }
    });
}

} // namespace Platform::Sdk
