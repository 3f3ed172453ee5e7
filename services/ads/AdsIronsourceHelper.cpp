/*
 * Loads and shows interstitial, rewarded and banner advertisements through the mediation kit and
 * reports the outcome of interstitial and rewarded requests to the caller. Ask opens a numbered
 * request, IWaitReady waits for an advertisement, and ShowReady passes it to the kit, whose events
 * then end the request. The flags in _requests limit each request to one finish report and one
 * close report, in that order. Separate loading flags prevent a second load while one is running.
 * OnEnable must have connected the events for the kit's answers to reach this object.
 */
#include "services/ads/AdsIronsourceHelper.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/sdk/ads/AdMediation.h"
#include "platform/sdk/ads/AdQuality.h"
#include "services/ads/AdQualitySdkInit.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AnalyticsEventConst.h"
#include "services/firebase/ServiceKeySettings.h"

namespace Velloc::Services {
namespace {

using Platform::Sdk::AdError;
using Platform::Sdk::AdKind;
using Platform::Sdk::AdMediation;

constexpr const char* Tag = "[AdsIronsourceHelper] ";
// Caps the delay between retries at 2^6 = 64 seconds.
constexpr int MaxRetryExponent = 6;

void Log(const std::string& text) { Platform::Log::Info(Tag + text); }

// "{0} :{1}" with the kit error's code and description.
std::string ErrorText(const AdError& error) { return std::to_string(error.code) + " :" + error.description; }

void SendFunnelEvent(const char* name) {
    AnalyticService::LogEvent(name, std::nullopt, ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
}

bool IsOffline() {
    return Platform::Application::InternetReachability() == Platform::NetworkReachability::NotReachable;
}

} // namespace

// Starts with the key from the shipped settings; Init replaces it with the caller's key.
AdsIronsourceHelper::AdsIronsourceHelper() : AppKey(ServiceKeySettings::Shipped().mediationAppKey) {}

// Starts the quality kit first and then mediation, both with the same key and user id. The
// metadata and user id are set before the mediation kit's Init, so they are in place when it
// starts.
void AdsIronsourceHelper::Init(const IronsouceKeyInfo& info) {
    AppKey = info.Key;
    Platform::Sdk::AdQualityConfig quality;
    quality.listener = std::make_shared<AdQualitySdkInit>();
    quality.userId = info.UserId;
    quality.logLevel = Platform::Sdk::AdQualityLogLevel::Info;
    Platform::Sdk::AdQuality::Current().Initialize(AppKey, std::move(quality));

    Platform::Sdk::IAdMediation& sdk = AdMediation::Current();
    sdk.ValidateIntegration();
    sdk.SetMetaData("is_child_directed", "false");
    sdk.SetUserId(info.UserId);
    sdk.Init(AppKey);
    sdk.ShouldTrackNetworkState(true);
}

// These two handlers stay for all later interstitial requests, unlike the finish callback, which
// each show call replaces. They are stored before the first load begins.
void AdsIronsourceHelper::InitCallbackInterstitial(Handler onOpen, Handler onClose) {
    OnInterstitialOpen = std::move(onOpen);
    OnInterstitialClose = std::move(onClose);
    LoadInterstitial();
}

void AdsIronsourceHelper::InitCallbackVideoReward(Handler onOpen, Handler onClose) {
    OnVideoRewardOpen = std::move(onOpen);
    OnVideoRewardClose = std::move(onClose);
    LoadRewardedAd();
}

void AdsIronsourceHelper::InitCallbackBanner(Handler onOpen, Handler onClose) {
    OnBannerOpen = std::move(onOpen);
    OnBannerClose = std::move(onClose);
    // Clears a flag left by an earlier load, which would otherwise make LoadBanner return without
    // doing anything.
    isBannerLoading = false;
    LoadBanner(Platform::Sdk::AdBannerPosition::Bottom);
}

void AdsIronsourceHelper::LoadInterstitial() {
    // The flag stays set until a ready or failed event, or a failed wait, clears it. Calls in
    // between rely on the load already running.
    if (isInterstitalLoading) {
        return;
    }
    isInterstitalLoading = true;
    AdMediation::Current().LoadInterstitial();
}

void AdsIronsourceHelper::LoadRewardedAd() {
    if (isRewardLoading) {
        return;
    }
    isRewardLoading = true;
    AdMediation::Current().LoadRewardedVideo();
}

void AdsIronsourceHelper::LoadBanner(Platform::Sdk::AdBannerPosition position) {
    if (isBannerLoading) {
        return;
    }
    // The smart size made adaptive: the kit chooses the width.
    AdMediation::Current().LoadBanner({"SMART", true}, position);
    isBannerLoading = true;
}

void AdsIronsourceHelper::ShowInterstitial(const std::string& /*placement*/, FinishCallback onfinishInterstitial) {
    // Counts the request itself, before it is known whether an advertisement can be shown.
    SendFunnelEvent(AnalyticsEventConst::af_inters_logicgame);
    OnFinishInterstitial = std::move(onfinishInterstitial);
    Ask(AdKind::Interstitial);
}

void AdsIronsourceHelper::ShowVideoReward(const std::string& /*placement*/, FinishCallback onfinishreward) {
    // Stored before Ask, because the wait that Ask starts reports through this callback.
    OnFinishVideoReward = std::move(onfinishreward);
    Ask(AdKind::Rewarded);
}

void AdsIronsourceHelper::ShowBanner(const std::string& /*placement*/, FinishCallback onfinishbanner) {
    OnFinishBanner = std::move(onfinishbanner);
    AdMediation::Current().DisplayBanner();
}

void AdsIronsourceHelper::HideBanner() { AdMediation::Current().HideBanner(); }

void AdsIronsourceHelper::DestroyBanner() {
    // Stops a retry that is still waiting, which would otherwise bring the destroyed banner back.
    // A cancelled source stays cancelled, so a new one is needed for later retries.
    _bannerRetry.Cancel();
    _bannerRetry = Platform::CancellationTokenSource();
    isBannerLoading = false;
    AdMediation::Current().DestroyBanner();
}

double AdsIronsourceHelper::RetryDelaySeconds(int attempt) {
    // Doubles per attempt: 1 gives 2 seconds, 3 gives 8, and 6 or more gives 64. A negative
    // attempt counts as 0 and gives 1 second.
    return std::pow(2.0, std::min(MaxRetryExponent, std::max(attempt, 0)));
}

// --- Requests ------------------------------------------------------------------------------------

AdsIronsourceHelper::Request& AdsIronsourceHelper::RequestOf(AdKind kind) {
    // Slot 1 belongs to rewarded videos and slot 0 to interstitials, so a request of one kind
    // never replaces one of the other. IsRequestUnderWay must use the same mapping.
    return _requests[kind == AdKind::Rewarded ? 1 : 0];
}

bool AdsIronsourceHelper::IsRequestUnderWay(AdKind kind) const {
    return _requests[kind == AdKind::Rewarded ? 1 : 0].underWay;
}

bool AdsIronsourceHelper::IsReady(AdKind kind) const {
    const Platform::Sdk::IAdMediation& sdk = AdMediation::Current();
    return kind == AdKind::Rewarded ? sdk.IsRewardedVideoAvailable() : sdk.IsInterstitialReady();
}

void AdsIronsourceHelper::Ask(AdKind kind) {
    Request& request = RequestOf(kind);
    // The new id retires any older request of this kind. If request 1 is still waiting when
    // request 2 starts, its wait finds a different id and ends without a report.
    request = Request{++_nextRequestId, true, true, false};
    IWaitReady(kind, request.id).Forget("AdsIronsourceHelper.IWaitReady");
}

// Shows the advertisement as soon as it is ready, or fails the request when there is no network or
// the time limit passes. Readiness is checked before the network, so an advertisement already
// loaded is shown even when offline.
Platform::Task<void> AdsIronsourceHelper::IWaitReady(AdKind kind, int requestId) {
    const bool rewarded = kind == AdKind::Rewarded;
    if (IsReady(kind)) {
        ShowReady(kind);
        co_return;
    }
    if (IsOffline()) {
        FailWait(kind, requestId, rewarded ? RewardedOfflineText : InterstitialOfflineText);
        co_return;
    }
    // Does nothing if a load of this kind is already running; the loop below then waits for that
    // one.
    rewarded ? LoadRewardedAd() : LoadInterstitial();
    const double limit = rewarded ? RewardedReadySeconds : InterstitialReadySeconds;
    // Ties the wait to the game object, so that it does not outlive it.
    Platform::CancellationToken token = Platform::CancellationToken::FromObject(GetGameObject());
    double elapsed = 0;
    for (;;) {
        // A failed load or a newer request may have ended this one meanwhile.
        const Request& request = RequestOf(kind);
        if (request.id != requestId || !request.waiting) {
            co_return;
        }
        if (IsReady(kind)) {
            ShowReady(kind);
            co_return;
        }
        co_await Platform::Tasks::NextFrame(token);
        elapsed += Platform::Time::DeltaTime();
        // The limit is measured in summed frame times. The frame that exceeds it fails the request
        // without another readiness check.
        if (elapsed > limit) {
            FailWait(kind, requestId, rewarded ? RewardedTimeoutText : InterstitialTimeoutText);
            co_return;
        }
    }
}

void AdsIronsourceHelper::ShowReady(AdKind kind) {
    // The wait is over but the request remains under way until it is closed. A later load failure
    // therefore no longer fails this request, because OnInterstitialLoadFailed looks at the
    // waiting flag.
    RequestOf(kind).waiting = false;
    if (kind == AdKind::Rewarded) {
        SendFunnelEvent(AnalyticsEventConst::af_rewarded_successfullyloaded);
        AdMediation::Current().ShowRewardedVideo();
    } else {
        SendFunnelEvent(AnalyticsEventConst::af_inters_successfullyloaded);
        AdMediation::Current().ShowInterstitial();
    }
}

// Ends a request that never got its advertisement. It also releases the loading flag, so the next
// request can start a fresh load even if the kit never answered this one.
void AdsIronsourceHelper::FailWait(AdKind kind, int requestId, const std::string& text) {
    const Request& request = RequestOf(kind);
    if (request.id != requestId || !request.waiting) {
        return;
    }
    (kind == AdKind::Rewarded ? isRewardLoading : isInterstitalLoading) = false;
    ReportFinish(kind, requestId, false, text);
    // The wait's own failure lets go of the callback; the kit's events keep it.
    (kind == AdKind::Rewarded ? OnFinishVideoReward : OnFinishInterstitial) = nullptr;
    ReportClose(kind, requestId);
}

void AdsIronsourceHelper::ReportFinish(AdKind kind, int requestId, bool isSuccess, const std::string& text) {
    Request& request = RequestOf(kind);
    // Lets only the first report through. After a reward has reported success, the failed report
    // that OnClosed sends for the same request stops here.
    if (request.id != requestId || !request.underWay || request.finished) {
        return;
    }
    // Marked before the callback runs, so that a report made from inside it is not delivered
    // twice.
    request.finished = true;
    request.waiting = false;
    // Copied: the report may start the next request, which replaces the callback.
    FinishCallback finish = kind == AdKind::Rewarded ? OnFinishVideoReward : OnFinishInterstitial;
    if (finish) {
        finish(isSuccess, text);
    }
}

void AdsIronsourceHelper::ReportClose(AdKind kind, int requestId) {
    Request& request = RequestOf(kind);
    // The finish callback may already have started a new request. The id then no longer matches,
    // and this close leaves the new request alone.
    if (request.id != requestId || !request.underWay) {
        return;
    }
    // Cleared before the handler runs, so a request started from inside the handler keeps its own
    // flags.
    request.underWay = false;
    request.waiting = false;
    Handler close = kind == AdKind::Rewarded ? OnVideoRewardClose : OnInterstitialClose;
    if (close) {
        close();
    }
}

void AdsIronsourceHelper::FailUnderWay(AdKind kind, const std::string& text) {
    // Read once, before the finish callback can start another request, so both reports refer to
    // the same one.
    const int requestId = RequestOf(kind).id;
    ReportFinish(kind, requestId, false, text);
    ReportClose(kind, requestId);
}

// Waits, then loads a banner or an interstitial; rewarded videos have no retry. The load passes
// through the usual loading flag, so it does nothing if another load has started in the meantime.
Platform::Task<void> AdsIronsourceHelper::IRetryLoad(double seconds, Platform::CancellationToken token, bool banner) {
    co_await Platform::Tasks::Delay(seconds, token);
    banner ? LoadBanner(Platform::Sdk::AdBannerPosition::Bottom) : LoadInterstitial();
}

// --- Kit events ----------------------------------------------------------------------------------

void AdsIronsourceHelper::OnEnable() { AdMediation::Current().SetEvents(Events()); }

// Replaces the handlers with an empty set, so kit events do not reach this object while it is
// disabled.
void AdsIronsourceHelper::OnDisable() { AdMediation::Current().SetEvents({}); }

void AdsIronsourceHelper::OnApplicationPause(bool paused) {
    Log(std::string("OnApplicationPause: ") + (paused ? "paused" : "resumed"));
    AdMediation::Current().OnApplicationPause(paused);
}

// Builds the full set of kit handlers. They hold a Ref instead of the raw pointer, because the kit
// may call them after this object is gone.
Platform::Sdk::AdMediationEvents AdsIronsourceHelper::Events() {
    using Platform::Sdk::AdImpression;
    using Platform::Sdk::AdReward;
    // Every handler logs the event, then reaches this wrapper only while it exists.
    Platform::Ref<AdsIronsourceHelper> self(this);
    // For events without data. An empty action is allowed and leaves an event that is only logged,
    // as with the clicks.
    auto when = [self](std::string name, std::function<void(AdsIronsourceHelper&)> action) {
        return [self, name = std::move(name), action = std::move(action)] {
            Log(name);
            if (AdsIronsourceHelper* live = self.Get(); live != nullptr && action) {
                action(*live);
            }
        };
    };
    // For events with an error, which the action receives as text such as "509 :No fill". The
    // action is called unchecked, so it must not be empty.
    auto whenError = [self](std::string name, std::function<void(AdsIronsourceHelper&, const std::string&)> action) {
        return [self, name = std::move(name), action = std::move(action)](const AdError& error) {
            Log(name + ": " + ErrorText(error));
            if (AdsIronsourceHelper* live = self.Get()) {
                action(*live, ErrorText(error));
            }
        };
    };
    auto opened = [](AdKind kind) {
        return [kind](AdsIronsourceHelper& live) {
            Handler open = kind == AdKind::Rewarded ? live.OnVideoRewardOpen : live.OnInterstitialOpen;
            // An opened event with no request under way is logged but not passed on.
            if (live.IsRequestUnderWay(kind) && open) {
                open();
            }
        };
    };
    auto showFailed = [](AdKind kind) {
        return [kind](AdsIronsourceHelper& live, const std::string& text) { live.FailUnderWay(kind, text); };
    };
    auto closed = [](AdKind kind) { return [kind](AdsIronsourceHelper& live) { live.OnClosed(kind); }; };

    Platform::Sdk::AdMediationEvents events;
    events.onInterstitialReady = when("interstitial ready", [](AdsIronsourceHelper& live) {
        live.isInterstitalLoading = false;
    });
    events.onInterstitialLoadFailed = whenError("interstitial load failed", [](AdsIronsourceHelper& live,
                                                                               const std::string& text) {
        live.OnInterstitialLoadFailed(text);
    });
    events.onInterstitialOpened = when("interstitial opened", opened(AdKind::Interstitial));
    events.onInterstitialShowSucceeded = when("interstitial shown", [](AdsIronsourceHelper& live) {
        SendFunnelEvent(AnalyticsEventConst::af_inters_displayed);
        // An interstitial succeeds once it is shown; its close event later brings only the close
        // report.
        live.ReportFinish(AdKind::Interstitial, live.RequestOf(AdKind::Interstitial).id, true, "");
    });
    events.onInterstitialShowFailed = whenError("interstitial show failed", showFailed(AdKind::Interstitial));
    events.onInterstitialClosed = when("interstitial closed", closed(AdKind::Interstitial));
    events.onInterstitialClicked = when("interstitial clicked", {});

    events.onRewardedReady = when("rewarded video ready", [](AdsIronsourceHelper& live) {
        live.isRewardLoading = false;
    });
    events.onRewardedLoadFailed = whenError("rewarded video load failed", [](AdsIronsourceHelper& live,
                                                                             const std::string& text) {
        // No retry: the next request loads again.
        live.isRewardLoading = false;
        Log("Rewarded ad failed to load with error code: " + text);
    });
    events.onRewardedAvailable = when("rewarded video available", {});
    events.onRewardedUnavailable = when("rewarded video unavailable", {});
    events.onRewardedOpened = when("rewarded video opened", opened(AdKind::Rewarded));
    events.onRewarded = [self](const AdReward& reward) {
        Log("rewarded: " + std::to_string(reward.amount) + " " + reward.name);
        if (AdsIronsourceHelper* live = self.Get()) {
            SendFunnelEvent(AnalyticsEventConst::af_rewarded_displayed);
            // A rewarded video succeeds only through this event. Opening it is not enough, and
            // closing it without a reward reports a failure.
            live->ReportFinish(AdKind::Rewarded, live->RequestOf(AdKind::Rewarded).id, true, "");
        }
    };
    events.onRewardedShowFailed = whenError("rewarded video show failed", showFailed(AdKind::Rewarded));
    events.onRewardedClosed = when("rewarded video closed", closed(AdKind::Rewarded));
    events.onRewardedClicked = when("rewarded video clicked", {});

    events.onBannerLoaded = when("banner loaded", [](AdsIronsourceHelper& live) { live.isBannerLoading = false; });
    events.onBannerLoadFailed = whenError("banner load failed", [](AdsIronsourceHelper& live, const std::string&) {
        live.OnBannerLoadFailed();
    });
    events.onBannerClicked = when("banner clicked", {});
    events.onBannerScreenPresented = when("banner screen presented", {});
    events.onBannerScreenDismissed = when("banner screen dismissed", {});
    events.onBannerLeftApplication = when("banner left the application", {});

    // Built without the wrappers above, because this event carries revenue data that has to be
    // passed on.
    events.onImpressionDataReady = [self](const AdImpression& impression) {
        if (AdsIronsourceHelper* live = self.Get()) {
            live->OnImpressionDataReady(impression);
        }
    };
    return events;
}

void AdsIronsourceHelper::OnInterstitialLoadFailed(const std::string& text) {
    // Only a request still waiting for its advertisement is about this load.
    if (RequestOf(AdKind::Interstitial).waiting) {
        FailUnderWay(AdKind::Interstitial, text);
    }
    // Must be cleared before the retry runs, or LoadInterstitial would return at once.
    isInterstitalLoading = false;
    // Raised before the delay is computed: going from 0 to 1 gives 2 seconds, from 1 to 2 gives 4.
    ++interstitialRetryAttempt;
    IRetryLoad(RetryDelaySeconds(interstitialRetryAttempt), Platform::CancellationToken::FromObject(GetGameObject()),
               false)
        .Forget("AdsIronsourceHelper.RetryInterstitial");
}

void AdsIronsourceHelper::OnClosed(AdKind kind) {
    // Closed before its reward (or before it was reported shown): the request still gets its one
    // report, a failed one.
    const int requestId = RequestOf(kind).id;
    ReportFinish(kind, requestId, false, ClosedEarlyText);
    ReportClose(kind, requestId);
    // Loads the next advertisement right away, so that a later request may find it ready and skip
    // the wait.
    kind == AdKind::Rewarded ? LoadRewardedAd() : LoadInterstitial();
}

void AdsIronsourceHelper::OnBannerLoadFailed() {
    isBannerLoading = false;
    ++_bannerRetryAttempt;
    // Either source can end the retry: DestroyBanner through _bannerRetry, or the end of the game
    // object.
    Platform::CancellationTokenSource linked = Platform::CancellationTokenSource::CreateLinked(
        {_bannerRetry.Token(), Platform::CancellationToken::FromObject(GetGameObject())});
    IRetryLoad(RetryDelaySeconds(_bannerRetryAttempt), linked.Token(), true).Forget("AdsIronsourceHelper.RetryBanner");
}

void AdsIronsourceHelper::OnImpressionDataReady(const Platform::Sdk::AdImpression& impression) {
    Log("revenue paid");
    ImpressionData data;
    data.AdFormat = impression.adUnit;
    // The event has a single ad unit value, which fills both the format and the identifier.
    data.AdUnitIdentifier = impression.adUnit;
    data.CountryCode = impression.country;
    data.NetworkName = impression.adNetwork;
    data.Placement = impression.placement;
    // An impression without revenue is still sent, with a revenue of 0.
    data.Revenue = impression.revenue.value_or(0);
    data.AdPlatform = "Ironsource";
    AnalyticService::SendEvent(data);
}

} // namespace Velloc::Services
