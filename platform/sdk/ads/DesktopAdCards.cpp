/*
 * Builds and removes the desktop advertisements as trees of interface objects under one root,
 * which is created on first use. ShowCard assembles the veil, panel, texts and buttons, then gives
 * the countdown and close button to a DesktopAdCard, which runs and destroys the card by itself.
 * ShowBanner lays a strip beneath it. Refs to the root, card and banner are checked at each use,
 * because a card goes away without telling this class. The static lookups do without those Refs
 * and search the world by object name.
 */
#include "platform/sdk/ads/DesktopAdCards.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/KitCanvas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Sdk {
namespace {

using KitCanvas::Label;
using KitCanvas::Picture;
using KitCanvas::Rect;
using KitCanvas::Stretch;
using KitCanvas::Tappable;

// The look, in reference units; colours match the game's ink and cream.
namespace Look {
constexpr Color Veil{0.05f, 0.09f, 0.05f, 0.92f};
constexpr Color Ink{0.24f, 0.15f, 0.07f, 1};
constexpr Color Light{1, 1, 1, 1};
constexpr Color TagFace{0.98f, 0.76f, 0.2f, 1};
constexpr Color CountdownFace{0.12f, 0.35f, 0.66f, 1};

constexpr Vector2 CardSize{920, 1560};
// Measured from the card's top left corner with y pointing up, so the negative y moves the tag
// down into the card.
constexpr Vector2 TagPosition{44, -44};
constexpr Vector2 TagSize{130, 70};
constexpr Vector2 ClosePosition{-36, -36};
constexpr Vector2 CloseSize{120, 120};
// This and the positions below are offsets of centres from the card's centre. The picture spans y
// -10 to 610, the title -220 to -100, the tagline -355 to -225 and the countdown -615 to -505, so
// none overlap within the card's half height of 780.
constexpr Vector2 PicturePosition{0, 300};
constexpr Vector2 PictureSize{620, 620};
constexpr Vector2 TitlePosition{0, -160};
constexpr Vector2 TitleSize{840, 120};
constexpr float TitleFontSize = 84;
constexpr Vector2 TaglinePosition{0, -290};
constexpr Vector2 TaglineSize{800, 130};
constexpr float TaglineFontSize = 46;
constexpr Vector2 CountdownPosition{0, -560};
constexpr Vector2 CountdownSize{560, 110};
constexpr float CountdownFontSize = 50;

// A 320 x 50 banner at twice the density: clear of the screens' corner buttons.
constexpr Vector2 BannerSize{640, 100};
// The banner's parts run left to right from its left edge: tag 14 to 90, picture 100 to 184, text
// 196 to 626, inside the width of 640. Widening one means moving those after it.
constexpr Vector2 BannerTagPosition{14, 0};
constexpr Vector2 BannerTagSize{76, 48};
constexpr Vector2 BannerPicturePosition{100, 0};
constexpr Vector2 BannerPictureSize{84, 84};
constexpr Vector2 BannerTextPosition{196, 0};
constexpr Vector2 BannerTextSize{430, 90};
constexpr float BannerFontSize = 30;
constexpr float TagFontSize = 34;
} // namespace Look

// Sprites of content/sprites this provider draws with.
constexpr const char* CardArt = "ads/card";
constexpr const char* CloseArt = "ads/close";
constexpr const char* TagArt = "ads/tag";
constexpr const char* PillArt = "ads/pill";
constexpr const char* BannerArt = "ads/banner";

// These names are also search keys: ShownCard and ShownBanner find the objects by them.
constexpr const char* CardName = "Card";
constexpr const char* BannerName = "Banner";

// The "Ad" mark every advertisement carries.
void AdTag(GameObject& parent, Vector2 pin, Vector2 position, Vector2 size) {
    RectTransform* tag = Rect("Tag", parent, pin, position, size);
    Picture(tag, TagArt, Look::TagFace);
    Label(Stretch("Text", tag->GetGameObject()), Look::TagFontSize, "Ad", Look::Ink, true);
}

// The root's active child of that name (one being destroyed is inactive already).
GameObject* ShownChild(const char* name) {
    GameObject* root = nullptr;
    for (GameObject* candidate : World::Instance().Roots()) {
        // Inactive roots are passed over, so a root left from an earlier instance and being
        // destroyed is not taken for the present one.
        if (candidate->Name() == DesktopAdCards::RootName && candidate->ActiveInHierarchy()) {
            root = candidate;
        }
    }
    // With no root found the loop does not start and the result is null.
    for (int i = 0; root != nullptr && i < root->ChildCount(); ++i) {
        GameObject* child = root->Child(i);
        if (child->Name() == name && child->ActiveInHierarchy()) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

DesktopAdCards::~DesktopAdCards() {
    if (GameObject* root = _root.Get()) {
        // The card and banner are children of the root and go with it.
        Object::Destroy(root);
    }
}

GameObject& DesktopAdCards::Root() {
    // Looked up again at each call, so a root that has been destroyed in the meantime is replaced
    // by a new one.
    if (GameObject* root = _root.Get()) {
        return *root;
    }
    GameObject& root = KitCanvas::MakeRoot(RootName, SortingOrder);
    _root = &root;
    return root;
}

DesktopAdCard* DesktopAdCards::ShowCard(AdKind kind, const AdCampaign& campaign, CardCallbacks callbacks) {
    // The callbacks are dropped unused in this case, so a caller must check for null: no onClosed
    // will follow.
    if (Card() != nullptr) {
        return nullptr;
    }
    ActivationBatch batch;
    // The veil takes every tap, so nothing of the game below can be reached.
    RectTransform* cardRect = Stretch(CardName, Root());
    GameObject& cardObject = cardRect->GetGameObject();
    // The empty sprite name gives a plain colour. Picture switches taps off, so the veil has to
    // switch them on again.
    Picture(cardRect, "", Look::Veil)->SetRaycastTarget(true);

    RectTransform* panel = Rect("Panel", cardObject, {0.5f, 0.5f}, {0, 0}, Look::CardSize);
    GameObject& face = panel->GetGameObject();
    Picture(panel, CardArt);
    AdTag(face, {0, 1}, Look::TagPosition, Look::TagSize);

    // The campaign's picture alone reports a click; taps elsewhere on the panel do nothing.
    Tappable(Picture(Rect("BtnAd", face, {0.5f, 0.5f}, Look::PicturePosition, Look::PictureSize),
                     campaign.picture),
             std::move(callbacks.onClicked));
    Label(Rect("Title", face, {0.5f, 0.5f}, Look::TitlePosition, Look::TitleSize), Look::TitleFontSize,
          campaign.title, Look::Ink, true);
    Label(Rect("Tagline", face, {0.5f, 0.5f}, Look::TaglinePosition, Look::TaglineSize),
          Look::TaglineFontSize, campaign.tagline, Look::Ink);

    RectTransform* countdownRect =
        Rect("Countdown", face, {0.5f, 0.5f}, Look::CountdownPosition, Look::CountdownSize);
    Picture(countdownRect, PillArt, Look::CountdownFace);
    // Left empty here: Setup writes the first text, "Close in 2" for an interstitial or "Reward in
    // 5" for a rewarded video.
    Text* countdown =
        Label(Stretch("Text", countdownRect->GetGameObject()), Look::CountdownFontSize, "", Look::Light);

    // No handler is given, because Setup connects this button to DesktopAdCard::Close.
    Button* close =
        Tappable(Picture(Rect("BtnClose", face, {1, 1}, Look::ClosePosition, Look::CloseSize), CloseArt), {});

    // The component sits on the veil's object, the top of the card's tree, because Close destroys
    // the object it belongs to. On the panel it would leave the veil behind, still taking taps.
    auto* card = cardObject.AddComponent<DesktopAdCard>();
    card->Setup(kind, {countdown, close}, {std::move(callbacks.onWatched), std::move(callbacks.onClosed)});
    _card = card;
    return card;
}

void DesktopAdCards::ShowBanner(const AdCampaign& campaign, std::function<void()> onClicked) {
    // The old strip goes first, since _banner can refer to just one and a second would stay on
    // screen with nothing to remove it.
    HideBanner();
    ActivationBatch batch;
    RectTransform* strip = Rect(BannerName, Root(), {0.5f, 0}, {0, 0}, Look::BannerSize);
    GameObject& object = strip->GetGameObject();
    // The banner stays below a card put up later.
    strip->SetAsFirstSibling();
    Tappable(Picture(strip, BannerArt), std::move(onClicked));
    AdTag(object, {0, 0.5f}, Look::BannerTagPosition, Look::BannerTagSize);
    Picture(Rect("Picture", object, {0, 0.5f}, Look::BannerPicturePosition, Look::BannerPictureSize),
            campaign.picture);
    // Title and tagline share one text, with markup making only the title bold.
    Text* text = Label(Rect("Text", object, {0, 0.5f}, Look::BannerTextPosition, Look::BannerTextSize),
                       Look::BannerFontSize, "<b>" + campaign.title + "</b>  " + campaign.tagline, Look::Ink);
    text->SetAlignment(TextAlignment::Left);
    _banner = &object;
}

void DesktopAdCards::HideBanner() {
    if (GameObject* banner = _banner.Get()) {
        Object::Destroy(banner);
    }
    // Cleared at once, so IsBannerShown is false from here on, whenever the destroyed object
    // really goes. With no banner up the call changes nothing.
    _banner = nullptr;
}

bool DesktopAdCards::IsBannerShown() const {
    return _banner.Get() != nullptr;
}

DesktopAdCard* DesktopAdCards::Card() const {
    DesktopAdCard* card = _card.Get();
    // A card that has been closed may still be reachable through the Ref while its destruction is
    // pending. Testing for an active object treats it as gone, so ShowCard can put up the next
    // one.
    return card != nullptr && card->GetGameObject().ActiveInHierarchy() ? card : nullptr;
}

// Works without an instance of this class, and returns null when no card is up.
DesktopAdCard* DesktopAdCards::ShownCard() {
    GameObject* card = ShownChild(CardName);
    return card == nullptr ? nullptr : card->GetComponent<DesktopAdCard>();
}

GameObject* DesktopAdCards::ShownBanner() {
    return ShownChild(BannerName);
}

} // namespace Platform::Sdk
