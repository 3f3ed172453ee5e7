/*
 * Keeps settings and ad unit ids for a second network and writes a log line for its requests,
 * without calling any advertising kit. Interstitial and rewarded requests each move their own
 * index through their own id list.
 */
#include "services/ads/GoogleAdsManager.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "services/firebase/ServiceKeySettings.h"

namespace Velloc::Services {
namespace {

void Log(const std::string& text) { Platform::Log::Info("[GoogleAdsManager] " + text); }

int Next(int index, const std::vector<std::string>& ids) {
    // The empty check avoids a remainder by zero. With three ids the index runs 0, 1, 2, 0; with
    // one it stays 0.
    return ids.empty() ? 0 : (index + 1) % static_cast<int>(ids.size());
}

} // namespace

GoogleAdsManager::GoogleAdsManager()
    : interstitialAdUnitIds(ServiceKeySettings::Shipped().googleAdsInterstitialIds),
      rewardedAdUnitIds(ServiceKeySettings::Shipped().googleAdsRewardedIds) {}

void GoogleAdsManager::Init(const GoogleAdsConfig& config) {
    // A later Init replaces the whole configuration.
    googleAdsConfig = config;
    Log("Init.");
}

void GoogleAdsManager::InitConsent() { Log("Init IConsentInformation"); }

void GoogleAdsManager::RequestBannerAd() {
    if (Platform::Application::InternetReachability() == Platform::NetworkReachability::NotReachable) {
        return;
    }
    // Before Init there is no configuration, so the line is logged with an empty id.
    std::string id = googleAdsConfig ? googleAdsConfig->BannerAdsId : std::string();
    // Works on a copy, so the stored id keeps its colons: "a:b" is logged as "a/b".
    std::replace(id.begin(), id.end(), ':', '/');
    Log("Requesting Banner ad." + id);
}

void GoogleAdsManager::RequestInterstitialAd() {
    Log("Requesting Interstitial ad.");
    // The index moves with each request, whatever becomes of it.
    _interstitialIndex = Next(_interstitialIndex, interstitialAdUnitIds);
}

void GoogleAdsManager::RequestRewardedAd() {
    Log("Requesting Rewarded ad.");
    _rewardedIndex = Next(_rewardedIndex, rewardedAdUnitIds);
}

void GoogleAdsManager::RequestAppOpenAd() { Log("Requesting App Open ad."); }

void GoogleAdsManager::OpenAdInspector() { Log("Open ad Inspector."); }

} // namespace Velloc::Services
