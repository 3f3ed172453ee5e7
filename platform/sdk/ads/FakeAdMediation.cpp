/*
 * Plays scripted loads and shows, and records each request for the test to inspect. Loads are
 * answered through the base class; a show that succeeds is held in one slot, which Finish and
 * Close empty.
 */
#include "platform/sdk/ads/FakeAdMediation.h"

#include <utility>

#include "platform/core/Time.h"

namespace Platform::Sdk {

void FakeAdMediation::StartLoad(AdKind kind) {
    // Recorded before the script is read, so loads that never answer are counted too.
    _loadTimes[static_cast<std::size_t>(kind)].push_back(Time::TimeSinceStart());
    const LoadScript& script = Load(kind);
    if (script.answer == LoadAnswer::Never) {
        return;
    }
    AnswerLoad(kind, script.timing,
               script.answer == LoadAnswer::Fail ? std::optional<AdError>(script.error) : std::nullopt);
}

void FakeAdMediation::StartShow(AdKind kind) {
    _shows.push_back(kind);
    // A scripted failure comes before TakeReady, so the loaded advertisement is not taken.
    if (showAnswer == ShowAnswer::Fail) {
        RaiseShowFailed(kind, showError);
        return;
    }
    if (!TakeReady(kind)) {
        RaiseShowFailed(kind, {509, "no advertisement is loaded"});
        return;
    }
    RaiseOpened(kind);
    if (kind == AdKind::Interstitial) {
        Raise([](const AdMediationEvents& e) { Call(e.onInterstitialShowSucceeded); });
    }
    RaiseImpression({AdKindName(kind), "ZZ", "fake", "", impressionRevenue});
    // Must be set before Finish, which reads it to decide on the reward and the closing.
    _held = kind;
    if (showAnswer == ShowAnswer::Complete) {
        Finish();
    }
}

// The reward is raised before the closing. With nothing held, neither is raised.
void FakeAdMediation::Finish() {
    if (_held == AdKind::Rewarded) {
        Raise([reward = reward](const AdMediationEvents& e) { Call(e.onRewarded, reward); });
    }
    Close();
}

void FakeAdMediation::Close() {
    if (!_held) {
        return;
    }
    // The slot is emptied as its kind is read, so a second Close raises nothing.
    RaiseClosed(*std::exchange(_held, std::nullopt));
}

void FakeAdMediation::FailLoad(AdKind kind, AdError error) {
    Drop(kind);
    Raise([kind, error = std::move(error)](const AdMediationEvents& e) {
        switch (kind) {
        case AdKind::Interstitial:
            Call(e.onInterstitialLoadFailed, error);
            break;
        case AdKind::Rewarded:
            Call(e.onRewardedLoadFailed, error);
            break;
        case AdKind::Banner:
            Call(e.onBannerLoadFailed, error);
            break;
        }
    });
}

void FakeAdMediation::LoadBanner(const AdBannerSize& size, AdBannerPosition position) {
    // Size and position are kept whatever the load's answer.
    _bannerSize = size;
    _bannerPosition = position;
    StartLoad(AdKind::Banner);
}

void FakeAdMediation::DestroyBanner() {
    ++_bannerDestroys;
    _bannerDisplayed = false;
    Drop(AdKind::Banner);
}

} // namespace Platform::Sdk
