#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Platform::Sdk {

// The three kinds of advertisement the mediation serves.
enum class AdKind { Interstitial, Rewarded, Banner };

// The kind's name as logs and impressions give it: "interstitial", "rewarded_video", "banner".
const char* AdKindName(AdKind kind);

// Why a load or a show did not happen.
struct AdError {
    int code = 0;
    std::string description;
};

// What a rewarded video grants once watched.
struct AdReward {
    std::string name;
    int amount = 0;
};

// One advertisement seen by the player, with what it earned (absent when the network says
// nothing about it).
struct AdImpression {
    std::string adUnit;
    std::string country;
    std::string adNetwork;
    std::string placement;
    std::optional<double> revenue;
};

enum class AdBannerPosition { Top, Bottom };

// The banner's size: a named size, optionally adaptive (the kit chooses the width).
struct AdBannerSize {
    std::string name = "SMART";
    bool adaptive = false;
};

// Where the mediation's events go. A handler left empty is not called. Every event reaches the
// game later on the main thread, never inside the call that caused it.
struct AdMediationEvents {
    std::function<void()> onInterstitialReady;
    std::function<void(const AdError&)> onInterstitialLoadFailed;
    std::function<void()> onInterstitialOpened;
    std::function<void()> onInterstitialShowSucceeded;
    std::function<void(const AdError&)> onInterstitialShowFailed;
    std::function<void()> onInterstitialClosed;
    std::function<void()> onInterstitialClicked;

    std::function<void()> onRewardedReady;
    std::function<void(const AdError&)> onRewardedLoadFailed;
    std::function<void()> onRewardedAvailable;
    std::function<void()> onRewardedUnavailable;
    std::function<void()> onRewardedOpened;
    std::function<void(const AdReward&)> onRewarded;
    std::function<void(const AdError&)> onRewardedShowFailed;
    std::function<void()> onRewardedClosed;
    std::function<void()> onRewardedClicked;

    std::function<void()> onBannerLoaded;
    std::function<void(const AdError&)> onBannerLoadFailed;
    std::function<void()> onBannerClicked;
    std::function<void()> onBannerScreenPresented;
    std::function<void()> onBannerScreenDismissed;
    std::function<void()> onBannerLeftApplication;

    std::function<void(const AdImpression&)> onImpressionDataReady;
};

// The advertising mediation kit: one interstitial, one rewarded video and one banner are loaded
// on request and shown when ready. A shown interstitial or rewarded video covers the game until
// the player closes it; the events say how each load and show went.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    // Replaces the handlers; empty events unsubscribe.
    virtual void SetEvents(AdMediationEvents events) = 0;

    // Checks and logs how the kit is set up.
    virtual void ValidateIntegration() = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the kit with the app's key; loads before it fail.
    virtual void Init(const std::string& appKey) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadBanner(const AdBannerSize& size, AdBannerPosition position) = 0;
    // Shows the loaded banner (or the next one loaded); HideBanner takes it off the screen.
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    // Drops the loaded banner: nothing shows until another is loaded and displayed.
    virtual void DestroyBanner() = 0;
};

} // namespace Platform::Sdk
