#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/singleton/MonoSingleton.h"

// The one object through which the game asks for advertisements: interstitials between levels,
// rewarded videos that grant something and the bottom banner. It keeps the interstitial cooldown
// counter gameplay paces interstitials by, honours the save record's removed-ads flag, silences
// and pauses all game audio from a request until its advertisement closes, shows the light
// loading overlay (UILoading_Soft) while an advertisement is under way, and hands the requests
// to the mediation wrapper (AdsIronsourceHelper).
class AdsManager : public Tovrik::Singleton::MonoSingleton<AdsManager> {
public:
    using RewardCallback = std::function<void(bool isSuccess, const std::string& errorTxt)>;
    using InterstitialCallback = std::function<void(bool isSuccess)>;

    // A rewarded request's text while advertisements are removed: the caller grants at once.
    static constexpr const char* RemovedAdsText = "Removed Ads";
    // The failure text when there is no mediation wrapper to ask.
    static constexpr const char* NoWrapperText = "no mediation wrapper";

    // While true the cooldown counter grows by the scaled frame time; gameplay sets it when its
    // controller starts and nothing sets it back.
    bool StartCount = false;
    // Seconds counted since the last interstitial (gameplay compares it with the remote settings).
    float CooldownIntervalAds = 0;
    // The last request's callbacks; each is replaced by the next request of its kind.
    RewardCallback FinishVideoAdsRewardCallback;
    InterstitialCallback FinishIntertitialCallback;

    // True from a request until its finish report or close.
    bool AdsShowing() const { return _adsShowing; }
    bool isInit() const { return _isInit; }
    bool isShowBannerAds() const { return _isShowBannerAds; }
    // The save record's removed-ads flag.
    static bool isRemovedAds();

    // Starts the wrapper once with the mediation app key and the player's id, gives it the
    // interstitial and rewarded handlers and, unless advertisements are removed, starts the banner.
    void Init(const std::string& key, const std::string& userId);
    // onfinishCallback (optional) gets whether the interstitial showed; true at once, with
    // nothing shown, while advertisements are removed.
    virtual void ShowInterstitialAds(InterstitialCallback onfinishCallback, const std::string& placement);
    // onfinishCallback (optional) gets (true, "") once the video has been watched, (true,
    // RemovedAdsText) at once while advertisements are removed, else (false, the failure text).
    // `parameter` is not read.
    virtual void ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                                    const std::vector<std::string>& parameter = {});
    // Unless advertisements are removed, the banner shows.
    virtual void ShowBannerAds();
    // The banner hides; once advertisements are removed it is dropped for good.
    virtual void HideBannerAds();

    bool resetCooldownAds();
    float GetCurrentTime() const { return CooldownIntervalAds; }
    // Silences and pauses every sound (true), or brings them back (false).
    static void SetAudio(bool istop);
    // Hides the overlay, then calls the rewarded callback.
    void OnHideRewardVideoAds(bool isSuccess, const std::string& errorTxt);
    void OnInterstitialShow() {}

    void Update() override;

private:
    void OnInterstitialFinished(bool isSuccess, const std::string& text);
    void OnRewardVideoFinished(bool isSuccess, const std::string& text);
    void OnInterstitialClosed();
    void OnRewardVideoClosed();
    // A failed report for which no close will come (no wrapper, or none of its close handlers):
    // what the close would have done for audio and the flag.
    void RestoreWithoutClose(bool hasCloseHandler);

    bool _adsShowing = false;
    bool _isInit = false;
    bool _isShowBannerAds = false;
};
