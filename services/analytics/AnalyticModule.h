#pragma once

namespace Velloc::Services {

// The destination sets an event can be sent to (E engine analytics, F the analytics and
// remote-configuration service, A attribution).
enum class ANALYTIC_MODULE {
    ALL = 0,                          // E, F, A
    UNITY = 1,                        // E
    FIREBASE = 2,                     // F
    APPSFLYER = 3,                    // A
    FACEBOOK = 4,                     // E, F, A
    UNITY_FIREBASE = 5,               // E, F
    UNITY_APPFLYER = 6,               // E, A
    UNITY_FACEBOOK = 7,               // none
    UNITY_FIREBASE_APPSFLYER = 8,     // E, F, A
    UNITY_APPFLYER_FACEBOOK = 9,      // E, A
    UNITY_FACEBOOK_FIREBASE = 10,     // E, F
    ALL_EXCLUDE_APPSFLYER = 11,       // E, F
    FIREBASE_APPSFLYER = 12,          // F, A
    FIREBASE_APPSFLYER_FACEBOOK = 13, // F, A
    // Any other value: E, F, A.
};

// Which back-ends a destination set reaches.
struct AnalyticDestinations {
    bool engine = false;
    bool firebase = false;
    bool appsFlyer = false;

    friend bool operator==(const AnalyticDestinations&, const AnalyticDestinations&) = default;
};

AnalyticDestinations DestinationsOf(ANALYTIC_MODULE type);

// Declared for the advertising formats; no operation uses it.
enum class AdFormat { interstitial = 0, video_rewarded = 1 };

} // namespace Velloc::Services
