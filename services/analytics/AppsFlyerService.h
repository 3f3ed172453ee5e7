#pragma once

#include <optional>
#include <string>

#include "foundation/singleton/MonoSingleton.h"
#include "services/analytics/AnalyticEventMap.h"
#include "services/analytics/ImpressionData.h"

namespace Velloc::Services {

// The install-attribution service over the attribution kit (Platform::Sdk::Attribution): started
// once by the start-up, it sends events with text parameters, reports ad revenue and gives the
// install's id.
class AppsFlyerService : public Tovrik::Singleton::MonoSingleton<AppsFlyerService> {
public:
    // Keeps the values, sets the kit's debug flag, and starts the kit (with this service as its
    // conversion listener only when getConversionData is set) and its ad-revenue module.
    virtual void Init(const std::string& devKey, const std::string& appId, bool isDebug, bool getConversionData);
    // With a map, each present value as its text (an absent one is left out, with a warning);
    // without one, the single parameter "test" -> "test". The name goes unchanged.
    void LogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& para);
    // The kit's id of this install.
    virtual std::string GetAppsFlyerId() const;
    // The kit's ad-revenue report of one impression.
    void SendEventAppsflyerRevenue(const ImpressionData& data);

    // Conversion listener: each writes the text to the kit's log under its own tag.
    void onConversionDataSuccess(const std::string& conversionData);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& attributionData);
    void onAppOpenAttributionFailure(const std::string& error);

    bool isStarted() const { return _isStarted; }
    const std::string& devKey() const { return _devKey; }
    const std::string& appID() const { return _appID; }
    const std::string& UWPAppID() const { return _UWPAppID; }
    bool isDebug() const { return _isDebug; }
    bool getConversionData() const { return _getConversionData; }

private:
    std::string _devKey;
    std::string _appID;
    std::string _UWPAppID;
    bool _isDebug = false;
    bool _getConversionData = false;
    bool _isStarted = false;
};

} // namespace Velloc::Services
