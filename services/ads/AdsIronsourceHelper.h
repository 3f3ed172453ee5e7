#pragma once

#include <array>
#include <functional>
#include <string>

#include "foundation/singleton/MonoSingleton.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Task.h"
#include "platform/sdk/ads/IAdMediation.h"
#include "services/ads/IronsouceKeyInfo.h"

namespace Velloc::Services {

// The wrapper over the advertising mediation kit (Platform::Sdk::AdMediation) and its ad-quality
// companion. It keeps one interstitial, one rewarded video and one bottom banner loading, shows
// an advertisement when asked (waiting a short while, in game time, for it to become ready),
// turns the kit's events into the facade's finish reports and open and close handlers, retries
// failed interstitial and banner loads with a growing delay, sends the advertising funnel events
// and hands every impression to the analytics dispatcher.
//
// A request lives from its show call to its close. It gets at most one finish report and at most
// one close; the kit's events that come while no request of their kind is under way only drive
// reloads, so a background load that fails cannot reach an old callback or end another ad.
class AdsIronsourceHelper : public Tovrik::Singleton::MonoSingleton<AdsIronsourceHelper> {
public:
    using FinishCallback = std::function<void(bool isSuccess, const std::string& text)>;
    using Handler = std::function<void()>;

    // Failure texts of the finish reports.
    static constexpr const char* InterstitialOfflineText = "internet error";
    static constexpr const char* InterstitialTimeoutText = "timeout";
    static constexpr const char* RewardedOfflineText = "NotReachable";
    static constexpr const char* RewardedTimeoutText = "TimeOut";
    // A rewarded video closed before it granted its reward.
    static constexpr const char* ClosedEarlyText = "Closed before the reward";
    // Game seconds a request waits for its advertisement to become ready.
    static constexpr double InterstitialReadySeconds = 2;
    static constexpr double RewardedReadySeconds = 5;

    // The mediation app key (the shipped key until Init replaces it).
    std::string AppKey;
    FinishCallback OnFinishInterstitial;
    FinishCallback OnFinishVideoReward;
    FinishCallback OnFinishBanner;
    Handler OnInterstitialOpen;
    Handler OnVideoRewardOpen;
    Handler OnBannerOpen;
    Handler OnInterstitialClose;
    Handler OnVideoRewardClose;
    Handler OnBannerClose;
    // Interstitial load failures so far (never reset); the banner's are counted apart.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0; // a failed rewarded load waits for the next request
    bool isInterstitalLoading = false;
    bool isRewardLoading = false;
    bool isBannerLoading = false;

    AdsIronsourceHelper();

    // Starts the ad-quality companion and the mediation kit with the key and the user id.
    void Init(const IronsouceKeyInfo& info);
    // Store the handlers, then start loading that kind (the banner at the bottom).
    void InitCallbackInterstitial(Handler onOpen, Handler onClose);
    void InitCallbackVideoReward(Handler onOpen, Handler onClose);
    void InitCallbackBanner(Handler onOpen, Handler onClose);

    // Each asks the kit for one, unless a load of that kind is under way.
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadBanner(Platform::Sdk::AdBannerPosition position);

    // A request: shows the advertisement once ready and reports to the callback (placements are
    // not passed to the kit). A new request of a kind replaces the one under way, whose wait ends
    // without a report.
    void ShowInterstitial(const std::string& placement, FinishCallback onfinishInterstitial);
    void ShowVideoReward(const std::string& placement, FinishCallback onfinishreward);
    void ShowBanner(const std::string& placement, FinishCallback onfinishbanner);
    void HideBanner();
    // Takes the banner down for good: hidden, dropped, and no retry pending.
    void DestroyBanner();

    // Whether a request of that kind is under way (from its show call to its close).
    bool IsRequestUnderWay(Platform::Sdk::AdKind kind) const;
    // The delay before the load after the attempt-th failure: 2, 4, 8, 16, 32, then 64 s.
    static double RetryDelaySeconds(int attempt);

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    struct Request {
        int id = 0;
        bool underWay = false;
        bool waiting = false; // still in the ready wait
        bool finished = false;
    };
    Request& RequestOf(Platform::Sdk::AdKind kind);
    // Starts a request: the ready wait, then the show.
    void Ask(Platform::Sdk::AdKind kind);
    Platform::Task<void> IWaitReady(Platform::Sdk::AdKind kind, int requestId);
    bool IsReady(Platform::Sdk::AdKind kind) const;
    void ShowReady(Platform::Sdk::AdKind kind);
    // The wait failed: the loading flag cleared, a false report, then the close.
    void FailWait(Platform::Sdk::AdKind kind, int requestId, const std::string& text);
    // The request's finish report and its close, each at most once.
    void ReportFinish(Platform::Sdk::AdKind kind, int requestId, bool isSuccess, const std::string& text);
    void ReportClose(Platform::Sdk::AdKind kind, int requestId);
    // Failure then close of the request under way, if any.
    void FailUnderWay(Platform::Sdk::AdKind kind, const std::string& text);
    Platform::Task<void> IRetryLoad(double seconds, Platform::CancellationToken token, bool banner);

    Platform::Sdk::AdMediationEvents Events();
    void OnInterstitialLoadFailed(const std::string& text);
    void OnClosed(Platform::Sdk::AdKind kind);
    void OnBannerLoadFailed();
    void OnImpressionDataReady(const Platform::Sdk::AdImpression& impression);

    std::array<Request, 2> _requests{};
    int _nextRequestId = 0;
    int _bannerRetryAttempt = 0;
    Platform::CancellationTokenSource _bannerRetry;
};

} // namespace Velloc::Services
