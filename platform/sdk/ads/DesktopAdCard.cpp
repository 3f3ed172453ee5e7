/*
 * Runs the countdown of one advertisement card and reports its end and its closing through two
 * callbacks. Setup stores the parts and shows the first state, Update adds up the time until the
 * card is watched, and Close ends it.
 */
#include "platform/sdk/ads/DesktopAdCard.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Platform::Sdk {

void DesktopAdCard::Setup(AdKind kind, Parts parts, Callbacks callbacks) {
    _kind = kind;
    _countdown = parts.countdown;
    _closeButton = parts.closeButton;
    _callbacks = std::move(callbacks);
    if (Button* close = _closeButton.Get()) {
        Ref<DesktopAdCard> self(this);
        close->OnClick().AddListener([self] {
            if (DesktopAdCard* card = self.Get()) {
                card->Close();
            }
        });
    }
    Refresh();
}

void DesktopAdCard::Update() {
    if (_watched || _closed) {
        return;
    }
    // Real time: the game's time scale does not speed up or stop an advertisement.
    _elapsed += Time::UnscaledDeltaTime();
    if (_elapsed >= Duration()) {
        // Set before Refresh, since CanClose reads it: an interstitial's close button appears in
        // the same frame. It also keeps onWatched from being called again.
        _watched = true;
        if (_callbacks.onWatched) {
            _callbacks.onWatched();
        }
    }
    Refresh();
}

// A rewarded card can close before its countdown ends; onClosed then comes with no onWatched
// before it.
void DesktopAdCard::Close() {
    if (_closed || !CanClose()) {
        return;
    }
    // Set before the callback, so a Close made from inside onClosed returns at once.
    _closed = true;
    if (_callbacks.onClosed) {
        _callbacks.onClosed();
    }
    Object::Destroy(&GetGameObject());
}

void DesktopAdCard::Refresh() {
    if (Button* close = _closeButton.Get()) {
        close->GetGameObject().SetActive(CanClose());
    }
    Text* countdown = _countdown.Get();
    if (countdown == nullptr) {
        return;
    }
    // Rounded up, so a running countdown ends on 1 and not 0: with a duration of 2 and 0.3
    // elapsed, the 1.7 left reads as 2.
    const int secondsLeft = static_cast<int>(std::ceil(Duration() - _elapsed));
    if (_kind == AdKind::Rewarded) {
        countdown->SetText(_watched ? "Reward earned!" : "Reward in " + std::to_string(secondsLeft));
    } else {
        countdown->SetText(_watched ? "" : "Close in " + std::to_string(secondsLeft));
    }
}

} // namespace Platform::Sdk
