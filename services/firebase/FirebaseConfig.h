#pragma once

#include <string>

#include "platform/io/RecordType.h"

namespace Velloc::Services {

// The advertising mediation keys of the remote configuration.
struct AdsData {
    std::string KeyAndroid = "7d2c9e1f3";
    std::string KeyiOS;

    const std::string& Key() const { return KeyAndroid; }
};

// The attribution keys of the remote configuration.
struct AppsFlyerData {
    std::string AppKey = "Qe7RtLw2bNx9KpVd3HsJcY";
    std::string AppId;
};

PLATFORM_RECORD(AdsData, "Velloc.Services.AdsData", FIELD(KeyAndroid), FIELD(KeyiOS))
PLATFORM_RECORD(AppsFlyerData, "Velloc.Services.AppsFlyerData", FIELD(AppKey), FIELD(AppId))

} // namespace Velloc::Services

// The game's remote configuration record; its JSON keys are its field names. Both key blocks are
// always present with their defaults, so start-up can read them whatever the fetch gave.
struct FirebaseConfig {
    int AB_inter_start_level = 1;
    float AB_inter_capping = 20;
    std::string AppId;
    Velloc::Services::AdsData IronsourceAdsData;
    Velloc::Services::AppsFlyerData AppsflyerInfo;
    bool EnableUMP = false;
    bool IsReviewing = false;
};

PLATFORM_RECORD(FirebaseConfig, "FirebaseConfig", FIELD(AB_inter_start_level), FIELD(AB_inter_capping), FIELD(AppId),
                FIELD(IronsourceAdsData), FIELD(AppsflyerInfo), FIELD(EnableUMP), FIELD(IsReviewing))
