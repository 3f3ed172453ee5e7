/*
 * Routes events to the analytics back-ends and turns advertising impressions into revenue events.
 * LogEvent is the hub: it writes one log line, asks DestinationsOf for the flags and calls the
 * matching sinks. SendEvent builds on it and keeps a revenue sum and a time stamp per advertising
 * format in Platform::Preferences, from one impression to the next. The event queues stand apart
 * from this path: StoreFailedEvent fills them, and a re-send goes straight to one sink, without
 * the log line or the choice of destinations.
 */
#include "services/analytics/AnalyticService.h"

#include <algorithm>
#include <utility>

#include "foundation/time/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/io/DateTimeFormat.h"
#include "platform/io/Preferences.h"
#include "platform/sdk/engineanalytics/EngineAnalytics.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/firebase/FirebaseManager.h"

using Platform::Log;

namespace Velloc::Services {
namespace {

constexpr std::int64_t MillisecondsPerDay = 24LL * 60 * 60 * 1000;

// The eight parameters of the two impression events, with the value each reports.
AnalyticEventMap ImpressionParameters(const ImpressionData& data, double value) {
    // The currency is spelled as std::string so that the value variant surely holds a text,
    // instead of leaving the choice to a conversion from a character pointer.
    return {{"ad_platform", data.AdPlatform}, {"ad_source", data.NetworkName}, {"ad_unit_name", data.AdUnitIdentifier},
            {"currency", std::string("USD")}, {"value", value},                 {"placement", data.Placement},
            {"country_code", data.CountryCode}, {"ad_format", data.AdFormat}};
}

// A failed save is only logged and the caller carries on, so a storage error never holds back an
// event.
void SavePreferences() {
    if (Platform::Result saved = Platform::Preferences::Shared().Save(); !saved) {
        Log::Error("[AnalyticService] The revenue sums were not saved: " + saved.message);
    }
}

} // namespace

void AnalyticService::LogEvent(const std::string& customEventName, const std::optional<AnalyticEventMap>& eventData,
                               ANALYTIC_MODULE type) {
    std::string text;
    if (eventData) {
        for (const auto& [key, value] : *eventData) {
            text += "PARA NAME: " + key + " - PARA VALUE: " + AnalyticValueText(value) + " ||";
        }
    }
    // Logged before any routing, so an event whose set reaches no back-end, such as
    // UNITY_FACEBOOK, still leaves a line.
    Log::Info("EventName: " + customEventName + " | " + text);

    const AnalyticDestinations destinations = DestinationsOf(type);
    if (destinations.engine) {
        UnityLogEvent(customEventName, eventData);
    }
    if (destinations.firebase) {
        FirebaseLogEvent(customEventName, eventData);
    }
    if (destinations.appsFlyer) {
        AppsFlyerLogEvent(customEventName, eventData);
    }
}

void AnalyticService::UnityLogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& eventData) {
    Platform::Sdk::EventParameters parameters;
    if (eventData) {
        for (const auto& [key, value] : *eventData) {
            // A value that has no engine form is left out on its own; the event is still sent with
            // the remaining parameters.
            if (auto typed = ToEventParameterValue(value)) {
                parameters.push_back({key, std::move(*typed)});
            }
        }
    }
    if (Platform::Result sent = Platform::Sdk::EngineAnalytics::Current().CustomEvent(eventName, parameters); !sent) {
        Log::Error("[AnalyticService] UnityLogEvent " + eventName + ": " + sent.message);
    }
}

void AnalyticService::FirebaseLogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& eventData) {
    // Only this sink passes the name through validation; the engine and attribution sinks get it
    // as given, so one event may appear under different names.
    const std::string name = ValidateFirebaseName(eventName);
    if (eventData) {
        FirebaseManager::LogEvent(name, *eventData);
    } else {
        FirebaseManager::LogEvent(name);
    }
}

void AnalyticService::AppsFlyerLogEvent(const std::string& eventName, const std::optional<AnalyticEventMap>& para) {
    // Without a service instance the attribution copy is skipped, while the other destinations of
    // the same event are not affected.
    if (AppsFlyerService* appsFlyer = AppsFlyerService::instance()) {
        appsFlyer->LogEvent(eventName, para);
    }
}

void AnalyticService::FacebookLogEvent(const std::string& /*eventName*/,
                                       const std::optional<AnalyticEventMap>& /*eventData*/) {}

std::string AnalyticService::ValidateFirebaseName(std::string inputStr) {
    return FirebaseManager::ValidateFirebaseName(std::move(inputStr));
}

std::string AnalyticService::GetAppsFlyerId() {
    AppsFlyerService* appsFlyer = AppsFlyerService::instance();
    return appsFlyer == nullptr ? std::string() : appsFlyer->GetAppsFlyerId();
}

std::string AnalyticService::NowStamp() {
    return Platform::DateTimeFormat::Format(TimeManager::GameTime(), StampFormat, Platform::Culture::Invariant());
}

bool AnalyticService::IsNewDay(const std::string& stamp, int days) {
    if (stamp.empty()) {
        return false;
    }
    // Format and culture must stay the same as in NowStamp, or stored stamps stop being readable.
    auto read = Platform::DateTimeFormat::ParseExact(stamp, StampFormat, Platform::Culture::Invariant());
    // Answering true makes SendEvent send the threshold event and write a fresh stamp, so an
    // unreadable one is replaced at the next impression of its format.
    if (!read.ok) {
        return true;
    }
    // Counting from the start of the stamp's day makes this a calendar test. With days = 1, a
    // stamp of 23:50 is 24 h 10 min past its midnight at 00:10 the next day, so true; at 23:59 the
    // same evening it is 23 h 59 min, so false.
    const std::int64_t startOfDay = TimeManager::GetStartOfDay(read.value).ToUnixMilliseconds();
    const std::int64_t now = TimeManager::GameTime().ToUnixMilliseconds();
    return now - startOfDay >= days * MillisecondsPerDay;
}

void AnalyticService::SendEvent(const ImpressionData& data) {
    // The ad-revenue report has its own route to the kit; attribution also receives the events
    // below as ordinary ones, through FIREBASE_APPSFLYER.
    if (AppsFlyerService* appsFlyer = AppsFlyerService::instance()) {
        appsFlyer->SendEventAppsflyerRevenue(data);
    }
    LogEvent("ad_impression", ImpressionParameters(data, data.Revenue), ANALYTIC_MODULE::FIREBASE_APPSFLYER);

    Platform::Preferences& preferences = Platform::Preferences::Shared();
    // Each format text has its own sum and stamp, so revenue from one format never brings another
    // to the threshold.
    const std::string revenueKey = RevenuePrefix + data.AdFormat;
    const std::string stampKey = StampPrefix + data.AdFormat;
    const float cache = preferences.GetFloat(revenueKey, 0.0f);
    // A missing stamp is read as the present moment and so does not count as a new day. The stamp
    // is written only together with a threshold event.
    const std::string stamp = preferences.HasKey(stampKey) ? preferences.GetString(stampKey) : NowStamp();
    const bool newDay = IsNewDay(stamp, 1);
    const double total = static_cast<double>(cache) + data.Revenue;
    // With 0.97 stored, an impression of 0.02 gives 0.99 and is only saved; a further 0.03 gives
    // 1.02 and sends the event with value 1.02. On a new day even a sum of 0.21 is sent.
    if (total < RevenueThreshold && !newDay) {
        preferences.SetFloat(revenueKey, static_cast<float>(total));
        SavePreferences();
        return;
    }
    LogEvent("ad_impression_threshold", ImpressionParameters(data, total), ANALYTIC_MODULE::FIREBASE_APPSFLYER);
    // The whole sum has been reported, so it restarts at 0 and the part above the threshold is not
    // carried over.
    preferences.SetFloat(revenueKey, 0.0f);
    SavePreferences();
    preferences.SetString(stampKey, NowStamp());
    SavePreferences();
}

void AnalyticService::LogNormalAnalyticMultipleKeyValue(const std::string& name,
                                                        const std::vector<AnalyticValue>& list) {
    AnalyticEventMap map;
    // Written as i + 1 < size() because size() - 1 would wrap around for an empty list. Five
    // entries give the pairs 0-1 and 2-3.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        const std::string* key = std::get_if<std::string>(&list[i]);
        if (key == nullptr) {
            Log::Error("Something wrong while parsing parameter: the key at " + std::to_string(i) + " is not a text");
            return;
        }
        // Skipped before the duplicate test, so a key whose value was absent may come again later
        // with a real one.
        if (key->empty() || IsAbsent(list[i + 1])) {
            continue;
        }
        // The map is a plain sequence that would accept a repeated key, hence this search over the
        // pairs kept so far.
        if (std::any_of(map.begin(), map.end(), [key](const auto& pair) { return pair.first == *key; })) {
            Log::Error("Something wrong while parsing parameter: the key " + *key + " is given twice");
            return;
        }
        map.emplace_back(*key, list[i + 1]);
    }
    // If every pair was skipped, the event still goes out, with an empty map and not nullopt.
    LogEvent(name, map, ANALYTIC_MODULE::FIREBASE);
}

void AnalyticService::StoreFailedEvent(AnalycticEventData data) {
    switch (data.type) {
    case ANALYTIC_MODULE::FACEBOOK:
        facebookEventQueue.push_back(std::move(data));
        break;
    case ANALYTIC_MODULE::APPSFLYER:
        appFlyerEventQueue.push_back(std::move(data));
        break;
    case ANALYTIC_MODULE::FIREBASE:
        firebaseEventQueue.push_back(std::move(data));
        break;
    default:
        break;
    }
}

void AnalyticService::ReSendEventFailedAppflyerEventQueue() {
    // The queue is emptied before the first send and the loop walks the old contents. An event
    // stored again meanwhile lands in the new queue and waits for the next call, so the loop
    // neither grows nor loses its iterators.
    for (const AnalycticEventData& data : std::exchange(appFlyerEventQueue, {})) {
        AppsFlyerLogEvent(data.eventName, data.eventData);
    }
}

void AnalyticService::ReSendEventFailedFirebaseEventQueue() {
    // Emptied first, as in the attribution re-send. FirebaseLogEvent validates the name, so the
    // stored one can be the original.
    for (const AnalycticEventData& data : std::exchange(firebaseEventQueue, {})) {
        FirebaseLogEvent(data.eventName, data.eventData);
    }
}

} // namespace Velloc::Services
