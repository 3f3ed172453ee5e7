/*
 * Translates a destination set into three flags, in the order engine, firebase, appsFlyer, which
 * AnalyticService::LogEvent reads to choose the sinks it calls.
 */
#include "services/analytics/AnalyticModule.h"

namespace Velloc::Services {

AnalyticDestinations DestinationsOf(ANALYTIC_MODULE type) {
    using M = ANALYTIC_MODULE;
    switch (type) {
    case M::UNITY:
        return {true, false, false};
    case M::FIREBASE:
        return {false, true, false};
    case M::APPSFLYER:
        return {false, false, true};
    case M::UNITY_FIREBASE:
    case M::UNITY_FACEBOOK_FIREBASE:
    case M::ALL_EXCLUDE_APPSFLYER:
        return {true, true, false};
    case M::UNITY_APPFLYER:
    case M::UNITY_APPFLYER_FACEBOOK:
        return {true, false, true};
    case M::UNITY_FACEBOOK:
        // The Facebook sink does nothing, and this set reaches no other.
        return {false, false, false};
    case M::FIREBASE_APPSFLYER:
    case M::FIREBASE_APPSFLYER_FACEBOOK:
        return {false, true, true};
    case M::ALL:
    case M::FACEBOOK:
    case M::UNITY_FIREBASE_APPSFLYER:
        break;
    }
    // Reached by the three labels that break and by a value outside the enumeration, such as one
    // cast from an integer. The switch has no default label, so compilers can warn when a new
    // enumerator is not handled.
    return {true, true, true};
}

} // namespace Velloc::Services
