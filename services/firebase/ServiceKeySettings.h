#pragma once

#include <string>
#include <vector>

#include "platform/io/RecordType.h"

namespace Velloc::Services {

// The outside services' keys this build ships with, as shipped in "configs/servicekeys" (the code
// holds none): the defaults of the remote configuration's key blocks until the remote
// configuration replaces them.
struct ServiceKeySettings {
    static constexpr const char* ContentPath = "configs/servicekeys";

    // The advertising mediation's app key (nine hexadecimal digits).
    std::string mediationAppKey;
    // The attribution service's developer key (22 letters and digits).
    std::string attributionDevKey;
    // The other advertising network's interstitial and rewarded ad unit ids (the inert
    // GoogleAdsManager's; this build ships them empty).
    std::vector<std::string> googleAdsInterstitialIds;
    std::vector<std::string> googleAdsRewardedIds;

    // Read once per run; a missing or broken file is logged and the keys it lacks stay empty.
    static const ServiceKeySettings& Shipped();
};

PLATFORM_RECORD(ServiceKeySettings, "Velloc.Services.ServiceKeySettings", FIELD(mediationAppKey),
                FIELD(attributionDevKey), FIELD(googleAdsInterstitialIds), FIELD(googleAdsRewardedIds))

} // namespace Velloc::Services
