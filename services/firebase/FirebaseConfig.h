#pragma once

#include <string>

#include "platform/io/RecordType.h"
#include "services/firebase/ConfigByVersion.h"
#include "services/firebase/ServiceKeySettings.h"

namespace Velloc::Services {

// The advertising mediation keys of the remote configuration.
struct AdsData {
    std::string KeyAndroid = ServiceKeySettings::Shipped().mediationAppKey;
    std::string KeyiOS;

    const std::string& Key() const { return KeyAndroid; }
};

// The attribution keys of the remote configuration.
struct AppsFlyerData {
    std::string AppKey = ServiceKeySettings::Shipped().attributionDevKey;
    std::string AppId;
};

// The update notice: where to update, and from which versions to suggest or force it.
struct UpdateVersionConfig {
    static constexpr const char* DefaultIOSUrl = "https://pennfold.invalid/update";

    std::string AndroidUrl;
    std::string iOSUrl = DefaultIOSUrl;
    BoolConfigByVersion NotifyUpdate = NotUpToVersionOne();
    BoolConfigByVersion ForceUpdate = NotUpToVersionOne();

    const std::string& GetUpdateURL() const { return AndroidUrl; }

private:
    static BoolConfigByVersion NotUpToVersionOne() {
        BoolConfigByVersion config;
        config.configs.push_back({"1.0", false});
        return config;
    }
};

PLATFORM_RECORD(AdsData, "Velloc.Services.AdsData", FIELD(KeyAndroid), FIELD(KeyiOS))
PLATFORM_RECORD(AppsFlyerData, "Velloc.Services.AppsFlyerData", FIELD(AppKey), FIELD(AppId))
PLATFORM_RECORD(UpdateVersionConfig, "Velloc.Services.UpdateVersionConfig", FIELD(AndroidUrl), FIELD(iOSUrl),
                FIELD(NotifyUpdate), FIELD(ForceUpdate))

} // namespace Velloc::Services

// The game's remote configuration record; its JSON keys are its field names. Every nested block
// is always present with its defaults, so start-up can read them whatever the fetch gave.
struct FirebaseConfig {
    int AB_inter_start_level = 1;
    float AB_inter_capping = 20;
    std::string AppId;
    Velloc::Services::AdsData IronsourceAdsData;
    Velloc::Services::AppsFlyerData AppsflyerInfo;
    Velloc::Services::UpdateVersionConfig UpdateVersion;
    bool EnableUMP = false;
    bool IsReviewing = false;
};

PLATFORM_RECORD(FirebaseConfig, "FirebaseConfig", FIELD(AB_inter_start_level), FIELD(AB_inter_capping), FIELD(AppId),
                FIELD(IronsourceAdsData), FIELD(AppsflyerInfo), FIELD(UpdateVersion), FIELD(EnableUMP),
                FIELD(IsReviewing))
