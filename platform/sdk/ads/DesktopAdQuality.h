#pragma once

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/ads/IAdQuality.h"

namespace Platform::Sdk {

// The ad-quality companion on the desktop: it starts when the app key is a mediation key (nine
// hexadecimal digits) and tells the listener so; with any other key it reports the failure.
class DesktopAdQuality : public IAdQuality {
public:
    static constexpr const char* InvalidAppKeyError = "InvalidAppKey";

    void Initialize(const std::string& appKey, AdQualityConfig config) override;

private:
    KitDelivery _delivery;
};

} // namespace Platform::Sdk
