#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/AdMediationBase.h"

namespace Platform::Sdk {

// The mediation kit for tests. Each kind's loads end as the test chose (filled, failed, or never),
// when it chose; a show plays through at once, fails, or stays on screen until the test closes
// it. It keeps what it was asked (start values, loads with their game time, shows, the banner).
class FakeAdMediation : public AdMediationBase {
public:
    enum class LoadAnswer { Fill, Fail, Never };
    struct LoadScript {
        LoadAnswer answer = LoadAnswer::Fill;
        AdError error{509, "no fill"};
        KitTiming timing;
    };
    // Complete: opened, shown (a rewarded video also rewarded), then closed. Hold: opened and
    // shown, then on screen until Finish or Close. Fail: the show fails with showError.
    enum class ShowAnswer { Complete, Hold, Fail };

    std::array<LoadScript, 3> loads{};
    ShowAnswer showAnswer = ShowAnswer::Complete;
    AdError showError{510, "show failed"};
    AdReward reward{"Reward", 1};
    // Each show's impression: its revenue (none: the network reported no value).
    std::optional<double> impressionRevenue = 0.01;

    LoadScript& Load(AdKind kind) { return loads[static_cast<std::size_t>(kind)]; }

    void ValidateIntegration() override { _validated = true; }
    void SetMetaData(const std::string& key, const std::string& value) override { _metaData[key] = value; }
    void SetUserId(const std::string& userId) override { _userId = userId; }
    void Init(const std::string& appKey) override { _appKey = appKey; }
    void ShouldTrackNetworkState(bool track) override { _tracksNetwork = track; }
    void OnApplicationPause(bool paused) override { _pauses.push_back(paused); }

    void LoadInterstitial() override { StartLoad(AdKind::Interstitial); }
    void ShowInterstitial() override { StartShow(AdKind::Interstitial); }
    void LoadRewardedVideo() override { StartLoad(AdKind::Rewarded); }
    void ShowRewardedVideo() override { StartShow(AdKind::Rewarded); }
    void LoadBanner(const AdBannerSize& size, AdBannerPosition position) override;
    void DisplayBanner() override { _bannerDisplayed = true; }
    void HideBanner() override { _bannerDisplayed = false; }
    void DestroyBanner() override;

    // The held advertisement on screen plays to its end (a rewarded video grants) and closes.
    void Finish();
    // The held advertisement closes now (a rewarded video without its reward).
    void Close();
    // A load of that kind fails now, as a background reload would (the answer comes next frame).
    void FailLoad(AdKind kind, AdError error);

    // The game times (scaled) at which loads of that kind were asked for.
    const std::vector<double>& LoadTimes(AdKind kind) const { return _loadTimes[static_cast<std::size_t>(kind)]; }
    int LoadCount(AdKind kind) const { return static_cast<int>(LoadTimes(kind).size()); }
    // The kinds of the shows asked for, in order.
    const std::vector<AdKind>& Shows() const { return _shows; }
    // The kind on screen, held until Finish or Close.
    std::optional<AdKind> Shown() const { return _held; }
    bool IsBannerDisplayed() const { return _bannerDisplayed; }
    const std::optional<AdBannerPosition>& BannerPosition() const { return _bannerPosition; }
    const std::optional<AdBannerSize>& BannerSize() const { return _bannerSize; }
    int BannerDestroys() const { return _bannerDestroys; }
    const std::string& AppKey() const { return _appKey; }
    const std::string& UserId() const { return _userId; }
    const std::map<std::string, std::string>& MetaData() const { return _metaData; }
    bool IsValidated() const { return _validated; }
    bool TracksNetwork() const { return _tracksNetwork; }
    const std::vector<bool>& Pauses() const { return _pauses; }
    int ReleaseHeld() { return _delivery.ReleaseHeld(); }

private:
    void StartLoad(AdKind kind);
    void StartShow(AdKind kind);

    std::array<std::vector<double>, 3> _loadTimes;
    std::vector<AdKind> _shows;
    std::optional<AdKind> _held;
    bool _bannerDisplayed = false;
    std::optional<AdBannerPosition> _bannerPosition;
    std::optional<AdBannerSize> _bannerSize;
    int _bannerDestroys = 0;
    std::string _appKey;
    std::string _userId;
    std::map<std::string, std::string> _metaData;
    bool _validated = false;
    bool _tracksNetwork = false;
    std::vector<bool> _pauses;
};

} // namespace Platform::Sdk
