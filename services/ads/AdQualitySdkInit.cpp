/*
 * Writes the outcome of the ad-quality kit's start to the log, a failure as an error with its name
 * and message.
 */
#include "services/ads/AdQualitySdkInit.h"

#include "platform/core/Log.h"

namespace Velloc::Services {

void AdQualitySdkInit::adQualitySdkInitSuccess() { Platform::Log::Info("[AdQualitySdkInit] adQualitySdkInitSuccess"); }

void AdQualitySdkInit::adQualitySdkInitFailed(const std::string& errorName, const std::string& message) {
    Platform::Log::Error("[AdQualitySdkInit] adQualitySdkInitFailed: " + errorName + " - " + message);
}

} // namespace Velloc::Services
