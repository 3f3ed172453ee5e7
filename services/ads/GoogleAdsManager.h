#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton/MonoSingleton.h"

namespace Velloc::Services {

// The other advertising network's settings.
struct GoogleAdsConfig {
    bool EnableOpenAds = false;
    std::string OpenAdsId;
    std::string BannerAdsId;
    int OpenAdsCapingTime = 0;
};

// A second advertisement manager, for another advertising network, that has no effect and that
// nothing calls: its requests only log (interstitial and rewarded requests also step through
// their ad unit ids, back to the first after the last), its shows do nothing and its readiness
// checks answer false.
class GoogleAdsManager : public Tovrik::Singleton::MonoSingleton<GoogleAdsManager> {
public:
    static constexpr double AppOpenTimeoutHours = 4;

    // The ad unit ids, from the shipped service keys.
    std::vector<std::string> interstitialAdUnitIds;
    std::vector<std::string> rewardedAdUnitIds;
    std::optional<GoogleAdsConfig> googleAdsConfig;

    GoogleAdsManager();

    void Init(const GoogleAdsConfig& config);
    void InitConsent();
    // Logs only while the device has a network.
    void RequestBannerAd();
    void RequestInterstitialAd();
    void RequestRewardedAd();
    void RequestAppOpenAd();
    void OpenAdInspector();

    void ShowInterstitialAd() {}
    void ShowRewardedAd() {}
    void ShowAppOpenAd() {}
    bool IsInterstitialAdReady() const { return false; }
    bool IsRewardedAdReady() const { return false; }
    bool IsAppOpenAdAvailable() const { return false; }

    int interstitialIndex() const { return _interstitialIndex; }
    int rewardedIndex() const { return _rewardedIndex; }

private:
    int _interstitialIndex = 0;
    int _rewardedIndex = 0;
};

} // namespace Velloc::Services
