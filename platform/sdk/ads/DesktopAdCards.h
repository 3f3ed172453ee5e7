#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/sdk/ads/DesktopAdCard.h"
#include "platform/sdk/ads/DesktopAdSettings.h"

namespace Platform {
class GameObject;
}

namespace Platform::Sdk {

// What the desktop advertisements look like: a full-screen card (interstitial or rewarded video)
// over everything, and a banner strip at the bottom edge, on a canvas of their own above every
// screen of the game, laid out for the 1080 x 2340 portrait reference as the game's screens are.
// They are drawn from the sprites named "ads/..." in content/sprites, in the window and in
// headless screenshots alike. The objects live under one root that survives scene loads.
class DesktopAdCards {
public:
    static constexpr const char* RootName = "DesktopAds";
    static constexpr int SortingOrder = 10000;

    struct CardCallbacks {
        std::function<void()> onWatched;
        std::function<void()> onClosed;
        std::function<void()> onClicked;
    };

    DesktopAdCards() = default;
    ~DesktopAdCards();
    DesktopAdCards(const DesktopAdCards&) = delete;
    DesktopAdCards& operator=(const DesktopAdCards&) = delete;

    // Puts a card up for the campaign; none when one is up already.
    DesktopAdCard* ShowCard(AdKind kind, const AdCampaign& campaign, CardCallbacks callbacks);
    // The card up, none once it is closed.
    DesktopAdCard* Card() const;

    // The banner strip for the campaign, replacing the one up.
    void ShowBanner(const AdCampaign& campaign, std::function<void()> onClicked);
    void HideBanner();
    bool IsBannerShown() const;

    // What is on screen, found in the world (for scripted sessions): the card, the banner strip.
    static DesktopAdCard* ShownCard();
    static GameObject* ShownBanner();

private:
    GameObject& Root();

    Ref<GameObject> _root;
    Ref<DesktopAdCard> _card;
    Ref<GameObject> _banner;
};

} // namespace Platform::Sdk
