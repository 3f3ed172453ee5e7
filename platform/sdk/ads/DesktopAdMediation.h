#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/sdk/ads/AdMediationBase.h"
#include "platform/sdk/ads/DesktopAdCards.h"
#include "platform/sdk/ads/DesktopAdSettings.h"

namespace Platform::Sdk {

// Advertising mediation on the desktop: its own house advertisements for made-up products. A
// load fills as the settings say (always, never, or a seeded share) after their delay, and fails
// at once before a valid app key started the kit or while there is no network. A shown
// interstitial or rewarded video is a card over the game that the player watches and closes
// (DesktopAdCards); the banner is a strip at the bottom while it is loaded and displayed. Each
// impression carries the settings' made-up revenue.
class DesktopAdMediation : public AdMediationBase {
public:
    // The error codes of its failures.
    static constexpr int NotInitialisedCode = 1001;
    static constexpr int NoNetworkCode = 1002;
    static constexpr int NoFillCode = 1003;
    static constexpr int NothingLoadedCode = 1004;
    static constexpr int AlreadyShowingCode = 1005;
    static constexpr const char* AdNetwork = "pennfold_house";

    explicit DesktopAdMediation(DesktopAdSettings settings);

    void ValidateIntegration() override;
    void SetMetaData(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& userId) override { _userId = userId; }
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool /*track*/) override {}
    void OnApplicationPause(bool /*paused*/) override {}

    void LoadInterstitial() override { StartLoad(AdKind::Interstitial); }
    void ShowInterstitial() override { StartShow(AdKind::Interstitial); }
    void LoadRewardedVideo() override { StartLoad(AdKind::Rewarded); }
    void ShowRewardedVideo() override { StartShow(AdKind::Rewarded); }
    void LoadBanner(const AdBannerSize& size, AdBannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    bool IsInitialised() const { return _initialised; }
    // Whether the device has a network, for this kit: the settings' switch, then the platform.
    bool HasNetwork() const;

protected:
    void OnLoadAnswered(AdKind kind, bool filled) override;

private:
    void StartLoad(AdKind kind);
    void StartShow(AdKind kind);
    // Why a load now would fail (none: it fills); draws the seeded share for "ratio".
    std::optional<AdError> LoadOutcome(AdKind kind);
    void RefreshBanner();
    const AdCampaign& NextCampaign();
    AdImpression ImpressionOf(AdKind kind) const;
    // The callback, run only while this kit exists (the cards are scene objects and may outlive it).
    std::function<void()> WhileAlive(std::function<void()> callback) const;

    DesktopAdSettings _settings;
    std::array<std::mt19937, 3> _fills;
    bool _initialised = false;
    std::string _userId;
    bool _bannerWanted = false;
    bool _bannerImpressionDue = false;
    std::size_t _nextCampaign = 0;
    AdCampaign _bannerCampaign;
    DesktopAdCards _cards;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Platform::Sdk
