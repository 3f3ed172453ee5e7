#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/io/Result.h"

namespace Platform::Sdk {

// Text parameters of an attribution event, in order.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// Where the install attribution's conversion answers go (each gets the service's text).
struct AttributionConversionHandlers {
    std::function<void(const std::string&)> onConversionDataSuccess;
    std::function<void(const std::string&)> onConversionDataFail;
    std::function<void(const std::string&)> onAppOpenAttribution;
    std::function<void(const std::string&)> onAppOpenAttributionFailure;
};

// The advertising mediation that served an impression, for the attribution's revenue report.
enum class AdRevenueMediationNetwork { IronSource, ApplovinMax };

const char* AdRevenueMediationNetworkName(AdRevenueMediationNetwork network);

// The revenue of one advertising impression.
struct AdRevenueReport {
    std::string monetizationNetwork;
    AdRevenueMediationNetwork mediationNetwork = AdRevenueMediationNetwork::IronSource;
    std::string currency;
    double revenue = 0;
    AttributionValues additionalParameters;
};

// The install-attribution kit. Conversion answers come later on the main thread.
class IAttribution {
public:
    virtual ~IAttribution() = default;

    virtual void SetIsDebug(bool isDebug) = 0;
    // Handlers given: the kit reports the install's conversion data to them once started.
    virtual void InitSDK(const std::string& devKey, const std::string& appId,
                         std::optional<AttributionConversionHandlers> conversionHandlers) = 0;
    virtual void StartSDK() = 0;
    // Starts the ad-revenue module (no extra revenue types).
    virtual void StartAdRevenue() = 0;
    // One event; a failure says why and the event is lost.
    virtual Result SendEvent(const std::string& name, const AttributionValues& values) = 0;
    virtual Result LogAdRevenue(const AdRevenueReport& report) = 0;
    // The kit's id of this install.
    virtual std::string GetDeviceId() = 0;
    // A line in the kit's own log.
    virtual void WriteLog(const std::string& tag, const std::string& text) = 0;
};

} // namespace Platform::Sdk
