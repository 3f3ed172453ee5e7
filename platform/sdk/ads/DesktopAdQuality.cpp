/*
 * Checks only the form of the app key, then posts success or failure to the listener.
 */
#include "platform/sdk/ads/DesktopAdQuality.h"

#include "platform/sdk/ads/DesktopAdSettings.h"

namespace Platform::Sdk {

void DesktopAdQuality::Initialize(const std::string& appKey, AdQualityConfig config) {
    const bool valid = IsMediationAppKey(appKey);
    // The shared listener is captured, so it lives until the answer; the key is not needed by
    // then.
    _delivery.Post([listener = config.listener, valid] {
        if (!listener) {
            return;
        }
        if (valid) {
            listener->adQualitySdkInitSuccess();
        } else {
            listener->adQualitySdkInitFailed(InvalidAppKeyError, "the app key is not a mediation app key");
        }
    });
}

} // namespace Platform::Sdk
