/*
 * Keeps a loading and a ready flag for each kind of advertisement and turns what a provider does
 * into handler calls. AnswerLoad marks a load as under way and schedules its end, TakeReady uses
 * up the result for a show, and Drop abandons both. Handler calls go through the delivery, so they
 * come after the call that caused them has returned.
 */
#include "platform/sdk/ads/AdMediationBase.h"

#include <utility>

namespace Platform::Sdk {

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded_video";
    case AdKind::Banner:
        return "banner";
    }
    // A value that matches no case is named as an interstitial.
    return "interstitial";
}

void AdMediationBase::AnswerLoad(AdKind kind, KitTiming timing, std::optional<AdError> failure) {
    LoadSlot& slot = Slot(kind);
    // The joining call's timing and failure are discarded: the load under way decides the outcome
    // for both.
    if (slot.loading) {
        return;
    }
    slot.loading = true;
    _delivery.Schedule(timing, [this, kind, generation = slot.generation, failure = std::move(failure)] {
        LoadSlot& answered = Slot(kind);
        // Example: a load starts at generation 0, Drop raises it to 1, and a second load is
        // scheduled with 1. The first answer still carries 0 and leaves here, so it cannot end the
        // second load early.
        if (answered.generation != generation) {
            return;
        }
        // The flags change before any handler is called, so a handler that asks for the state or
        // starts the next load finds this one ended.
        answered.loading = false;
        answered.ready = !failure;
        OnLoadAnswered(kind, !failure);
        const AdMediationEvents& e = _events;
        switch (kind) {
        case AdKind::Interstitial:
            failure ? Call(e.onInterstitialLoadFailed, *failure) : Call(e.onInterstitialReady);
            break;
        case AdKind::Rewarded:
            if (failure) {
                Call(e.onRewardedLoadFailed, *failure);
            } else {
                Call(e.onRewardedReady);
                Call(e.onRewardedAvailable);
            }
            break;
        case AdKind::Banner:
            failure ? Call(e.onBannerLoadFailed, *failure) : Call(e.onBannerLoaded);
            break;
        }
    });
}

bool AdMediationBase::TakeReady(AdKind kind) {
    LoadSlot& slot = Slot(kind);
    if (!slot.ready) {
        return false;
    }
    // One load serves one show: the next call returns false until another load has been filled.
    slot.ready = false;
    if (kind == AdKind::Rewarded) {
        Raise([](const AdMediationEvents& e) { Call(e.onRewardedUnavailable); });
    }
    return true;
}

void AdMediationBase::Drop(AdKind kind) {
    LoadSlot& slot = Slot(kind);
    slot.loading = false;
    slot.ready = false;
    // KitDelivery cannot withdraw a scheduled answer, so clearing the flags is not enough; the new
    // number is what silences it.
    ++slot.generation;
}

void AdMediationBase::Raise(std::function<void(const AdMediationEvents&)> raise, KitTiming timing) {
    // The bare this holds because _delivery is a member: it goes with this object, and its pending
    // answers then do not run.
    _delivery.Schedule(timing, [this, raise = std::move(raise)] { raise(_events); });
}

// Meant for the two full-screen kinds, like the show-failed and closed events below: a kind other
// than Rewarded takes the interstitial's handler.
void AdMediationBase::RaiseOpened(AdKind kind) {
    Raise([kind](const AdMediationEvents& e) {
        Call(kind == AdKind::Rewarded ? e.onRewardedOpened : e.onInterstitialOpened);
    });
}

void AdMediationBase::RaiseShowFailed(AdKind kind, AdError error) {
    Raise([kind, error = std::move(error)](const AdMediationEvents& e) {
        Call(kind == AdKind::Rewarded ? e.onRewardedShowFailed : e.onInterstitialShowFailed, error);
    });
}

void AdMediationBase::RaiseClosed(AdKind kind) {
    Raise([kind](const AdMediationEvents& e) {
        Call(kind == AdKind::Rewarded ? e.onRewardedClosed : e.onInterstitialClosed);
    });
}

void AdMediationBase::RaiseClicked(AdKind kind) {
    Raise([kind](const AdMediationEvents& e) {
        switch (kind) {
        case AdKind::Interstitial:
            Call(e.onInterstitialClicked);
            break;
        case AdKind::Rewarded:
            Call(e.onRewardedClicked);
            break;
        case AdKind::Banner:
            Call(e.onBannerClicked);
            break;
        }
    });
}

void AdMediationBase::RaiseImpression(AdImpression impression) {
    Raise([impression = std::move(impression)](const AdMediationEvents& e) {
        Call(e.onImpressionDataReady, impression);
    });
}

} // namespace Platform::Sdk
