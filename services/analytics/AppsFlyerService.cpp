/*
 * Carries start-up, events, ad revenue and the install's id over to the attribution kit, which is
 * fetched through Attribution::Current() on each use and never stored. Init configures and starts
 * the kit and can register the four on... methods, which only pass the received text to the kit's
 * log. It belongs before the sends, since they do not check _isStarted themselves. A failed send
 * ends in the error log; the caller gets no result.
 */
#include "services/analytics/AppsFlyerService.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/io/Format.h"
#include "platform/sdk/attribution/Attribution.h"

using Platform::Log;
using Platform::Sdk::Attribution;

namespace Velloc::Services {

void AppsFlyerService::Init(const std::string& devKey, const std::string& appId, bool isDebug,
                            bool getConversionData) {
    _devKey = devKey;
    _appID = appId;
    _UWPAppID = appId;
    _isDebug = isDebug;
    _getConversionData = getConversionData;

    Platform::Sdk::IAttribution& kit = Attribution::Current();
    // The debug flag and the conversion handlers are handed over before StartSDK, so both are in
    // place when the kit begins to work; the ad-revenue module follows the started kit.
    kit.SetIsDebug(isDebug);
    std::optional<Platform::Sdk::AttributionConversionHandlers> handlers;
    if (getConversionData) {
        // The callbacks may arrive after this object is gone. They hold a Ref and not a bare this,
        // so Get() then yields null and the text is dropped.
        Platform::Ref<AppsFlyerService> self(this);
        // Wraps a member function as a callback that takes only the text. The Ref and the member
        // pointer are captured by copy, because the callbacks outlive this call.
        auto to = [self](void (AppsFlyerService::*handler)(const std::string&)) {
            return [self, handler](const std::string& text) {
                if (AppsFlyerService* service = self.Get()) {
                    (service->*handler)(text);
                }
            };
        };
        // The order decides which method hears which outcome. All four closures have the same
        // type, so the compiler would not notice two of them swapped.
        handlers = Platform::Sdk::AttributionConversionHandlers{
            to(&AppsFlyerService::onConversionDataSuccess), to(&AppsFlyerService::onConversionDataFail),
            to(&AppsFlyerService::onAppOpenAttribution), to(&AppsFlyerService::onAppOpenAttributionFailure)};
    }
    kit.InitSDK(devKey, appId, std::move(handlers));
    kit.StartSDK();
    kit.StartAdRevenue();
    _isStarted = true;
}

void AppsFlyerService::LogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& para) {
    Platform::Sdk::IAttribution& kit = Attribution::Current();
    // Only nullopt takes this branch; an empty map goes through the loop below and is sent without
    // parameters.
    if (!para) {
        if (Platform::Result sent = kit.SendEvent(eventName, {{"test", "test"}}); !sent) {
            Log::Error("AF TrackRichEvent messageError: " + sent.message);
            return;
        }
        Log::Info("AppsFlyer EventName: " + eventName);
        return;
    }
    // A map of its own for every event: a send still under way never sees the next one's values.
    Platform::Sdk::AttributionValues paraConvert;
    std::string logText;
    for (const auto& [key, value] : *para) {
        // Checked before the text is made, so an absent value never reaches the kit as a made-up
        // text. If every value is absent, the event is still sent, with an empty list.
        if (IsAbsent(value)) {
            Log::Warning("AF TrackRichEvent: parameter " + key + " is null and is left out");
            continue;
        }
        const std::string text = AnalyticValueText(value);
        paraConvert.emplace_back(key, text);
        logText += Platform::Format("-Param: {0} -Value: {1} |", key, text);
    }
    if (Platform::Result sent = kit.SendEvent(eventName, paraConvert); !sent) {
        Log::Error("AF TrackRichEvent messageError: " + sent.message);
        return;
    }
    Log::Info("AppsFlyer EventName: " + eventName + " | " + logText);
}

std::string AppsFlyerService::GetAppsFlyerId() const { return Attribution::Current().GetDeviceId(); }

void AppsFlyerService::SendEventAppsflyerRevenue(const ImpressionData& data) {
    Platform::Sdk::AdRevenueReport report;
    report.monetizationNetwork = data.NetworkName;
    // An exact, case-sensitive comparison: any other platform text, an empty one included, is
    // reported as ApplovinMax.
    report.mediationNetwork = data.AdPlatform == "Ironsource" ? Platform::Sdk::AdRevenueMediationNetwork::IronSource
                                                              : Platform::Sdk::AdRevenueMediationNetwork::ApplovinMax;
    report.currency = "USD";
    report.revenue = data.Revenue;
    report.additionalParameters = {{"ad_unit", data.AdUnitIdentifier},
                                   {"country", data.CountryCode},
                                   {"placement", data.Placement},
                                   {"ad_type", data.AdFormat}};
    if (Platform::Result sent = Attribution::Current().LogAdRevenue(report); !sent) {
        Log::Error("AF TrackRichEvent messageError: " + sent.message);
    }
}

void AppsFlyerService::onConversionDataSuccess(const std::string& conversionData) {
    Attribution::Current().WriteLog("didReceiveConversionData", conversionData);
}

void AppsFlyerService::onConversionDataFail(const std::string& error) {
    Attribution::Current().WriteLog("didReceiveConversionDataWithError", error);
}

void AppsFlyerService::onAppOpenAttribution(const std::string& attributionData) {
    Attribution::Current().WriteLog("onAppOpenAttribution", attributionData);
}

void AppsFlyerService::onAppOpenAttributionFailure(const std::string& error) {
    Attribution::Current().WriteLog("onAppOpenAttributionFailure", error);
}

} // namespace Velloc::Services
