#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/sdk/ads/IAdMediation.h"

namespace Platform {
class Button;
class GameObject;
class Text;
} // namespace Platform

namespace Platform::Sdk {

// A full-screen desktop advertisement as the player sees it, counting in real time. An
// interstitial shows its close button after a short countdown; a rewarded video can be closed
// at any time but grants only once its countdown has run out. Closing destroys the card.
class DesktopAdCard : public Component {
public:
    static constexpr double InterstitialCloseAfterSeconds = 2;
    static constexpr double RewardedSeconds = 5;

    struct Parts {
        Text* countdown = nullptr;
        Button* closeButton = nullptr;
    };
    struct Callbacks {
        // The countdown ran out (a rewarded video's reward is earned).
        std::function<void()> onWatched;
        std::function<void()> onClosed;
    };

    void Setup(AdKind kind, Parts parts, Callbacks callbacks);

    AdKind Kind() const { return _kind; }
    // The close button shows.
    bool CanClose() const { return _watched || _kind == AdKind::Rewarded; }
    // Watched to its end: the countdown ran out.
    bool IsWatched() const { return _watched; }
    Button* CloseButton() const { return _closeButton.Get(); }

    // What the close button does; a card closes once.
    void Close();

    void Update() override;

private:
    double Duration() const { return _kind == AdKind::Rewarded ? RewardedSeconds : InterstitialCloseAfterSeconds; }
    void Refresh();

    AdKind _kind = AdKind::Interstitial;
    Ref<Text> _countdown;
    Ref<Button> _closeButton;
    Callbacks _callbacks;
    double _elapsed = 0;
    bool _watched = false;
    bool _closed = false;
};

} // namespace Platform::Sdk
