#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/singleton/MonoSingleton.h"
#include "platform/core/Time.h"

// The one object through which the game asks for advertisements. This build carries no
// advertising kit yet: a rewarded request reports failure at once (so nothing is granted) and an
// interstitial request shows nothing. Callers reach it through instance() and treat a missing
// instance the same as a failed request.
//
// Defined in this header only: gameplay calls it without linking the services library, and
// checked builds need the class's type information wherever it is used.
class AdsManager : public Tovrik::Singleton::MonoSingleton<AdsManager> {
public:
    using RewardCallback = std::function<void(bool isSuccess, const std::string& errorTxt)>;
    using InterstitialCallback = std::function<void(bool isSuccess)>;

    // The failure text of a rewarded request while no advertising kit is present.
    static constexpr const char* UnavailableText = "Ads unavailable";

    // onfinishCallback (optional) gets (false, UnavailableText).
    virtual void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& /*placement*/,
                                    const std::vector<std::string>& /*parameter*/ = {}) {
        if (onfinishCallback) {
            onfinishCallback(false, UnavailableText);
        }
    }
    // onfinishCallback (optional) gets false.
    virtual void ShowInterstitialAds(InterstitialCallback onfinishCallback, const std::string& /*placement*/) {
        if (onfinishCallback) {
            onfinishCallback(false);
        }
    }

    // The banner: nothing to show without an advertising kit.
    virtual void ShowBannerAds() {}
    virtual void HideBannerAds() {}

    bool AdsShowing() const { return false; }

    // While true the interstitial cooldown counter grows by the scaled frame time; gameplay sets
    // it when its controller starts and nothing sets it back.
    bool StartCount = false;
    // Seconds counted since the last interstitial (gameplay reads it for the interstitial check).
    float CooldownIntervalAds = 0;

    void Update() override {
        if (StartCount) {
            CooldownIntervalAds += static_cast<float>(Platform::Time::DeltaTime());
        }
    }
};
