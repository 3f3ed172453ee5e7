#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton/MonoSingleton.h"
#include "services/analytics/AnalyticEventMap.h"
#include "services/analytics/AnalyticModule.h"
#include "services/analytics/ImpressionData.h"

namespace Velloc::Services {

// Where every analytics event of the game goes: it is logged, then handed to the back-ends its
// destination set names, in the order engine analytics, the analytics and remote-configuration
// service (FirebaseManager), attribution (AppsFlyerService); the Facebook sink does nothing.
// Each impression of an advertisement becomes three revenue reports: the attribution's ad
// revenue, "ad_impression", and "ad_impression_threshold" once the revenue summed since the last
// one reaches a dollar or a new day has begun.
class AnalyticService : public Tovrik::Singleton::MonoSingleton<AnalyticService> {
public:
    // One event kept for a later send.
    struct AnalycticEventData {
        std::string eventName;
        std::optional<AnalyticEventMap> eventData;
        ANALYTIC_MODULE type = ANALYTIC_MODULE::FIREBASE;
    };

    // Stored preferences, per advertising format text: the revenue summed since the last
    // threshold event, and when that event was sent.
    static constexpr const char* RevenuePrefix = "revenueAd";
    static constexpr const char* StampPrefix = "time_login_check_rev";
    // The stamp's form: the device's local date and time, the same text on every device.
    static constexpr const char* StampFormat = "yyyy/MM/dd HH:mm:ss";
    static constexpr double RevenueThreshold = 1.0;

    bool isShowDebugLog = true;
    bool isEnableAnalytics = true;
    std::vector<AnalycticEventData> firebaseEventQueue;
    std::vector<AnalycticEventData> facebookEventQueue;
    std::vector<AnalycticEventData> appFlyerEventQueue;

    // Logs the event with its parameters, then sends it to its destinations.
    static void LogEvent(const std::string& customEventName, const std::optional<AnalyticEventMap>& eventData,
                         ANALYTIC_MODULE type);
    // The three revenue reports of one impression.
    static void SendEvent(const ImpressionData& data);
    // The attribution's id of this install (empty without the attribution service).
    static std::string GetAppsFlyerId();
    // Sends a map made of key and value pairs (key at even places, its value after it) with
    // FIREBASE. Pairs with an empty key or an absent value are skipped, a last key without value
    // is dropped; a key that is not a text, or one given twice, sends nothing and is logged.
    static void LogNormalAnalyticMultipleKeyValue(const std::string& name, const std::vector<AnalyticValue>& list);

    // Keeps an event for a later send, in the queue of its type (FACEBOOK, APPSFLYER, FIREBASE;
    // others are dropped); the two re-sends drain their queue in order.
    void StoreFailedEvent(AnalycticEventData data);
    void ReSendEventFailedAppflyerEventQueue();
    void ReSendEventFailedFirebaseEventQueue();

    // The sinks.
    static void UnityLogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& eventData);
    static void FirebaseLogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& eventData);
    static void AppsFlyerLogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& para);
    static void FacebookLogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& eventData);
    static std::string ValidateFirebaseName(std::string inputStr);

    // Whether at least `days` days have passed from 00:00 of the stamp's date to now: false for
    // an empty stamp, true for one that cannot be read.
    static bool IsNewDay(const std::string& stamp, int days);
    // The current local date and time as a stamp.
    static std::string NowStamp();
};

} // namespace Velloc::Services
