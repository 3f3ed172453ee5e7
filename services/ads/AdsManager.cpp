/*
 * Carries each advertisement request from the game to the mediation wrapper and brings the answers
 * back to the caller, the audio and the overlay. Init hands over the open and close handlers; a
 * show call then stores the caller's callback, silences the game and passes a finish handler of
 * its own. The finish report reaches the caller, while the close is what normally brings the sound
 * back. A failed report restores the sound itself only when no close handler is stored in the
 * wrapper.
 */
#include "services/ads/AdsManager.h"

#include <utility>

#include "foundation/storage/UserData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/AudioListener.h"
#include "services/ads/AdsIronsourceHelper.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"

using Velloc::Services::AdsIronsourceHelper;

namespace {

void ShowOverlay() {
    // Without a GUI the overlay is skipped and the request goes on.
    if (GUIManager* gui = GUIManager::instance()) {
        gui->ShowGUI(GUIName::UILoading_SoftHandler);
    }
}

void HideOverlay() {
    if (GUIManager* gui = GUIManager::instance()) {
        gui->HideGUI(GUIName::UILoading_SoftHandler);
    }
}

// A handler of this manager that runs only while it exists (the wrapper outlives no one, but
// keeps what it is given).
template <class... A> std::function<void(A...)> Bound(AdsManager* manager, void (AdsManager::*handler)(A...)) {
    return [self = Platform::Ref<AdsManager>(manager), handler](A... args) {
        if (AdsManager* live = self.Get()) {
            (live->*handler)(args...);
        }
    };
}

} // namespace

bool AdsManager::isRemovedAds() {
    const Pennfold::UserData* userData = Pennfold::UserData::Static();
    // With no save record the answer is false, so advertisements count as not removed.
    return userData != nullptr && userData->isRemovedAds();
}

void AdsManager::Init(const std::string& key, const std::string& userId) {
    if (_isInit) {
        return;
    }
    AdsIronsourceHelper* helper = AdsIronsourceHelper::instance();
    // This return leaves _isInit false, so a later Init can try again once the wrapper exists.
    if (helper == nullptr) {
        Platform::Log::Warning("[AdsManager] Init: no mediation wrapper, advertisements cannot show");
        return;
    }
    helper->Init({key, userId});
    helper->InitCallbackInterstitial([] { ShowOverlay(); }, Bound(this, &AdsManager::OnInterstitialClosed));
    // The rewarded open handler writes a member, so it holds a reference and checks it at each
    // call; the interstitial one touches no member and needs none.
    Platform::Ref<AdsManager> self(this);
    helper->InitCallbackVideoReward(
        [self] {
            if (AdsManager* live = self.Get()) {
                live->_adsShowing = true;
                ShowOverlay();
            }
        },
        Bound(this, &AdsManager::OnRewardVideoClosed));
    // No banner is loaded while advertisements are removed.
    if (!isRemovedAds()) {
        helper->InitCallbackBanner(nullptr, nullptr);
    }
    _isInit = true;
}

void AdsManager::ShowInterstitialAds(InterstitialCallback onfinishCallback, const std::string& placement) {
    // Answered before any state changes: audio, flag, cooldown and the stored callback stay as
    // they were.
    if (isRemovedAds()) {
        if (onfinishCallback) {
            onfinishCallback(true);
        }
        return;
    }
    // Callback, flag and audio are set before the wrapper is asked. A report made during the call,
    // as on the no-wrapper path below, reads the callback and undoes the other two; set
    // afterwards, they would leave the game silent.
    FinishIntertitialCallback = std::move(onfinishCallback);
    _adsShowing = true;
    SetAudio(true);
    if (AdsIronsourceHelper* helper = AdsIronsourceHelper::instance()) {
        helper->ShowInterstitial(placement, Bound(this, &AdsManager::OnInterstitialFinished));
    } else {
        OnInterstitialFinished(false, NoWrapperText);
    }
}

void AdsManager::ShowRewardVideoAds(RewardCallback onfinishCallback, const std::string& placement,
                                    const std::vector<std::string>& /*parameter*/) {
    if (isRemovedAds()) {
        if (onfinishCallback) {
            onfinishCallback(true, RemovedAdsText);
        }
        return;
    }
    FinishVideoAdsRewardCallback = std::move(onfinishCallback);
    _adsShowing = true;
    // A rewarded request shows the overlay at once, so it covers the wait for the video; an
    // interstitial gets it only from its open handler.
    ShowOverlay();
    SetAudio(true);
    if (AdsIronsourceHelper* helper = AdsIronsourceHelper::instance()) {
        helper->ShowVideoReward(placement, Bound(this, &AdsManager::OnRewardVideoFinished));
    } else {
        OnRewardVideoFinished(false, NoWrapperText);
    }
}

void AdsManager::ShowBannerAds() {
    if (isRemovedAds()) {
        return;
    }
    // Records what the game asked for, even when there is no wrapper to show a banner.
    _isShowBannerAds = true;
    if (AdsIronsourceHelper* helper = AdsIronsourceHelper::instance()) {
        helper->ShowBanner("", nullptr);
    }
}

void AdsManager::HideBannerAds() {
    _isShowBannerAds = false;
    if (AdsIronsourceHelper* helper = AdsIronsourceHelper::instance()) {
        helper->HideBanner();
        // Checked after hiding and not as an early return, so a banner loaded before
        // advertisements were removed can still be taken down.
        if (isRemovedAds()) {
            helper->DestroyBanner();
        }
    }
}

bool AdsManager::resetCooldownAds() {
    CooldownIntervalAds = 0;
    return true;
}

void AdsManager::SetAudio(bool istop) {
    // Bringing sound back sets the volume to 1, whatever it was before the silence.
    Platform::AudioListener::SetVolume(istop ? 0.0f : 1.0f);
    Platform::AudioListener::SetPaused(istop);
}

// Leaves audio and the showing flag alone, and the callback stays stored after the call.
void AdsManager::OnHideRewardVideoAds(bool isSuccess, const std::string& errorTxt) {
    HideOverlay();
    if (FinishVideoAdsRewardCallback) {
        FinishVideoAdsRewardCallback(isSuccess, errorTxt);
    }
}

void AdsManager::Update() {
    // While StartCount is false the counter keeps its value; when true, frames of 0.02 s and 0.03
    // s take it from 0 to 0.05.
    if (StartCount) {
        CooldownIntervalAds += static_cast<float>(Platform::Time::DeltaTime());
    }
}

void AdsManager::RestoreWithoutClose(bool hasCloseHandler) {
    // With a close handler stored, the close that follows the failure restores both.
    if (hasCloseHandler) {
        return;
    }
    _adsShowing = false;
    SetAudio(false);
}

void AdsManager::OnInterstitialFinished(bool isSuccess, const std::string& /*text*/) {
    _adsShowing = false;
    // The counter restarts after a failed request too, not just after one that showed.
    CooldownIntervalAds = 0;
    if (!isSuccess) {
        AdsIronsourceHelper* helper = AdsIronsourceHelper::instance();
        // Tests whether a handler is stored without calling it; a missing wrapper gives false, so
        // the sound comes back here.
        RestoreWithoutClose(helper != nullptr && helper->OnInterstitialClose);
    }
    if (FinishIntertitialCallback) {
        // Copied: the callback may ask for the next interstitial, which replaces it.
        InterstitialCallback callback = FinishIntertitialCallback;
        callback(isSuccess);
    }
}

// Unlike the interstitial report, this one leaves the showing flag set when a close is still to
// come, and OnRewardVideoClosed clears it.
void AdsManager::OnRewardVideoFinished(bool isSuccess, const std::string& text) {
    if (!text.empty()) {
        Platform::Log::Error("FinishVideoRewad error : " + text);
    }
    if (!isSuccess) {
        AdsIronsourceHelper* helper = AdsIronsourceHelper::instance();
        RestoreWithoutClose(helper != nullptr && helper->OnVideoRewardClose);
    }
    // The overlay goes before the callback, so a callback that asks for the next video keeps its own.
    HideOverlay();
    if (FinishVideoAdsRewardCallback) {
        // Copied for the same reason as in OnInterstitialFinished: a new request would replace the
        // function while it runs.
        RewardCallback callback = FinishVideoAdsRewardCallback;
        callback(isSuccess, text);
    }
}

void AdsManager::OnInterstitialClosed() {
    // Drops the seconds counted between the finish report and the close, so the interval runs from
    // the close.
    CooldownIntervalAds = 0;
    _adsShowing = false;
    SetAudio(false);
    HideOverlay();
}

// The interstitial cooldown is left alone, so a rewarded video does not delay the next
// interstitial.
void AdsManager::OnRewardVideoClosed() {
    _adsShowing = false;
    SetAudio(false);
    HideOverlay();
}
