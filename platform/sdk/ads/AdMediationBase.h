#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/ads/IAdMediation.h"

namespace Platform::Sdk {

// What the desktop kit and the fake share: the handlers, how events reach them (later, on the
// main thread, with the handlers set at that moment), and one loaded advertisement per kind.
class AdMediationBase : public IAdMediation {
public:
    void SetEvents(AdMediationEvents events) override { _events = std::move(events); }
    bool IsInterstitialReady() const override { return IsReady(AdKind::Interstitial); }
    bool IsRewardedVideoAvailable() const override { return IsReady(AdKind::Rewarded); }

    bool IsReady(AdKind kind) const { return Slot(kind).ready; }
    bool IsLoading(AdKind kind) const { return Slot(kind).loading; }

protected:
    // A load of that kind ends after the timing: ready (the ready events) or failed with the
    // error. A load asked for while one is under way joins it.
    void AnswerLoad(AdKind kind, KitTiming timing, std::optional<AdError> failure);
    // Takes the loaded advertisement of that kind for a show (a rewarded video then reports
    // itself unavailable); false when none is loaded.
    bool TakeReady(AdKind kind);
    // Forgets the loaded advertisement of that kind and any load under way.
    void Drop(AdKind kind);
    // A load has just ended (its events follow at once).
    virtual void OnLoadAnswered(AdKind /*kind*/, bool /*filled*/) {}

    // Raises an event after the timing with the handlers set then.
    void Raise(std::function<void(const AdMediationEvents&)> raise, KitTiming timing = {});
    void RaiseOpened(AdKind kind);
    void RaiseShowFailed(AdKind kind, AdError error);
    void RaiseClosed(AdKind kind);
    void RaiseClicked(AdKind kind);
    void RaiseImpression(AdImpression impression);

    template <class... A, class... Args> static void Call(const std::function<void(A...)>& handler, Args&&... args) {
        if (handler) {
            handler(std::forward<Args>(args)...);
        }
    }

    KitDelivery _delivery;

private:
    struct LoadSlot {
        bool loading = false;
        bool ready = false;
        // Counts drops, so that the answer of a dropped load is ignored.
        int generation = 0;
    };
    LoadSlot& Slot(AdKind kind) { return _slots[static_cast<std::size_t>(kind)]; }
    const LoadSlot& Slot(AdKind kind) const { return _slots[static_cast<std::size_t>(kind)]; }

    AdMediationEvents _events;
    std::array<LoadSlot, 3> _slots{};
};

} // namespace Platform::Sdk
