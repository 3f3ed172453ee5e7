#include "services/ads/AdsManager.h"

void AdsManager::ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& /*placement*/,
                                    const std::vector<std::string>& /*parameter*/) {
    if (onfinishCallback) {
        onfinishCallback(false, UnavailableText);
    }
}

void AdsManager::ShowInterstitialAds(InterstitialCallback onfinishCallback,
                                     const std::string& /*placement*/) {
    if (onfinishCallback) {
        onfinishCallback(false);
    }
}
