#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/singleton/MonoSingleton.h"

// The one object through which the game asks for advertisements. This build carries no
// advertising kit yet: a rewarded request reports failure at once (so nothing is granted) and an
// interstitial request shows nothing. Callers reach it through instance() and treat a missing
// instance the same as a failed request.
class AdsManager : public Tovrik::Singleton::MonoSingleton<AdsManager> {
public:
    using RewardCallback = std::function<void(bool isSuccess, const std::string& errorTxt)>;
    using InterstitialCallback = std::function<void(bool isSuccess)>;

    // The failure text of a rewarded request while no advertising kit is present.
    static constexpr const char* UnavailableText = "Ads unavailable";

    // onfinishCallback (optional) gets (false, UnavailableText).
    virtual void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                                    const std::vector<std::string>& parameter = {});
    // onfinishCallback (optional) gets false.
    virtual void ShowInterstitialAds(InterstitialCallback onfinishCallback, const std::string& placement);

    bool AdsShowing() const { return false; }
};
