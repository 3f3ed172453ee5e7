#pragma once

#include <string>

#include "platform/sdk/ads/IAdQuality.h"

namespace Velloc::Services {

// Listens to the ad-quality companion's start and logs how it went.
class AdQualitySdkInit : public Platform::Sdk::IAdQualityInitListener {
public:
    void adQualitySdkInitSuccess() override;
    void adQualitySdkInitFailed(const std::string& errorName, const std::string& message) override;
};

} // namespace Velloc::Services
