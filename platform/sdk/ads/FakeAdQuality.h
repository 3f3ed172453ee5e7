#pragma once

#include <string>

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/ads/IAdQuality.h"

namespace Platform::Sdk {

// The ad-quality companion for tests: keeps its start values and answers the listener as the
// test chose (success, or a failure with this error), when it chose.
class FakeAdQuality : public IAdQuality {
public:
    // Empty: the start succeeds.
    std::string failureName;
    std::string failureMessage;
    KitTiming timing;

    void Initialize(const std::string& appKey, AdQualityConfig config) override;

    int Initializations() const { return _initializations; }
    const std::string& AppKey() const { return _appKey; }
    const AdQualityConfig& Config() const { return _config; }
    int ReleaseHeld() { return _delivery.ReleaseHeld(); }

private:
    KitDelivery _delivery;
    int _initializations = 0;
    std::string _appKey;
    AdQualityConfig _config;
};

} // namespace Platform::Sdk
