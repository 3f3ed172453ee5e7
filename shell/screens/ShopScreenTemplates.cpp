/*
 * Builds the shop popup and the two reward screens object by object, and registers the smaller
 * parts shown in them: section headers, content holders, offer rows and reward rows. The builders
 * create the fixed objects at once and give the screen component its containers and buttons
 * through an Elements struct. The repeated parts are known only by template key, so RegisterParts
 * has to run before a screen creates any of them. In an offer row the buy button's tap goes to the
 * row's own view, which also holds the labels it was given here.
 */
#include "shell/screens/ShopScreenTemplates.h"

#include <string>

#include "modules/currency/UI_CurrencyValue.h"
#include "modules/shop/UIShop_ViewBase.h"
#include "modules/shop/UIShop_View_LimitedTime.h"
#include "modules/shop/UI_ShopCatalogueView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "shell/GUIName.h"
#include "shell/ScreenSettings.h"
#include "shell/screens/RewardRows.h"
#include "shell/screens/TemplateBuilding.h"
#include "shell/screens/UIReward_General.h"
#include "shell/screens/UIShop.h"
#include "shell/screens/UIShop_Reward.h"

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;
using namespace Pennfold::ModuleShop;
using namespace TemplateBuilding;

namespace {

// The shop's layout on the 1080 x 2340 portrait reference: a tall panel with the title, the
// coins and Close at its top and the scrolling list of sections below.
namespace ShopLayout {
namespace P = ScreenSettings::Palette;
constexpr Vector2 PanelSize{1020, 2200};
constexpr Vector2 TitlePosition{0, 960};
constexpr Vector2 TitleSize{600, 110};
constexpr float TitleFontSize = 84;
constexpr Vector2 ClosePosition{400, 960};
constexpr Vector2 CloseSize{120, 120};
constexpr Vector2 CoinsPosition{-320, 960};
// Positions are offsets from the panel's centre, with the panel's top and bottom edges at 1100 and
// -1100. The list is 1880 high around -90, so it runs from 850 down to -1030 and starts 50 units
// below Close, whose lower edge is at 900.
constexpr Vector2 ListPosition{0, -90};
constexpr Vector2 ListSize{940, 1880};
constexpr float SectionSpacing = 8;
constexpr Vector2 HeaderSize{940, 64};
constexpr float HeaderFontSize = 44;
constexpr Vector2 RowSize{940, 120};
// Measured from the row's centre, the icon covers -438 to -342, the description -330 to 190 and
// the buy button 190 to 450, inside a row that ends at 470. Description and button touch at 190,
// so widening one means moving or narrowing the other.
constexpr Vector2 IconPosition{-390, 0};
constexpr Vector2 IconSize{96, 96};
constexpr Vector2 DescriptionPosition{-70, 0};
constexpr Vector2 DescriptionSize{520, 90};
constexpr float DescriptionFontSize = 46;
constexpr Vector2 BuyPosition{320, 0};
constexpr Vector2 BuySize{260, 96};
constexpr float BuyFontSize = 42;
// The button spans -1080 to -980, which keeps it 20 units above the panel's bottom edge and shares
// the strip from -1030 to -980 with the end of the list.
constexpr Vector2 MoreOffersPosition{0, -1030};
constexpr Vector2 MoreOffersSize{420, 100};
constexpr Color Row{1, 0.92f, 0.78f, 1};
constexpr Color Header{0.55f, 0.33f, 0.16f, 1};
constexpr Color Buy = P::Green;
} // namespace ShopLayout

// A reward screen's panel: title, the rows in a column, Continue.
namespace RewardLayout {
constexpr Vector2 PanelSize{820, 900};
constexpr Vector2 TitlePosition{0, 340};
constexpr Vector2 TitleSize{700, 110};
constexpr float TitleFontSize = 72;
constexpr Vector2 RowsPosition{0, 20};
// Four rows fit: 4 x 110 plus 3 gaps of 10 is 470 of the 480 units, while a fifth would need 590.
// The column runs from 260 to -220, between the title's lower edge at 285 and Continue's upper
// edge at -275.
constexpr Vector2 RowsSize{700, 480};
constexpr float RowSpacing = 10;
constexpr Vector2 RowSize{600, 110};
constexpr Vector2 RowIconPosition{-120, 0};
constexpr Vector2 RowIconSize{100, 100};
constexpr Vector2 RowAmountPosition{60, 0};
constexpr Vector2 RowAmountSize{240, 100};
constexpr float RowFontSize = 64;
constexpr Vector2 ContinuePosition{0, -340};
constexpr Vector2 ContinueSize{440, 130};
constexpr float ContinueFontSize = 56;
} // namespace RewardLayout

// The shop's parts are registered under these keys; the offer views under the catalogue's keys.
constexpr const char* CatalogueViewTemplate = "UI/UIShop/CatalogueView";
constexpr const char* ContentTemplate = "UI/UIShop/Content";
// The shop catalogue names its views by these strings, so changing one here means changing it
// there too. The two keys above are handed to the screen by BuildShop and can change freely.
constexpr const char* PlainViewTemplate = "UIShop_View";
constexpr const char* BoosterViewTemplate = "UIShop_View_Booster";
constexpr const char* CoinsViewTemplate = "UIShop_View_Coins";
constexpr const char* LimitedTimeViewTemplate = "UIShop_View_LimitedTime";

// For a part whose root object already exists: the rectangle goes on the root itself, where Rect
// would create a child. Only the size is set; anchors, pivot and position keep their defaults.
RectTransform* RootRect(GameObject& root, Vector2 size) {
    auto* rect = root.AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

// The image gets no sprite here; callers hand it to their view. White leaves a sprite's own
// colours untinted, and the kept aspect fits a picture that is not square inside the box instead
// of stretching it.
Platform::Image* RowIcon(GameObject& row, Vector2 position, Vector2 size) {
    Platform::Image* icon = Paint(Rect("Icon", row, position, size), Color::White());
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    return icon;
}

// Returns the label it was given, so a new label can be coloured inside a larger expression.
Platform::Text* Ink(Platform::Text* text) {
    text->SetColor(ScreenSettings::Palette::Ink);
    return text;
}

// An offer row: its face, the description label and the buy button whose caption is the price.
template <class View>
View* OfferRow(GameObject& root, const std::string& description, Platform::Text** label) {
    namespace L = ShopLayout;
    // The rectangle comes first because Picture adds the face to the rectangle's object. Picture
    // also turns the face's raycasts off, which leaves the buy button as the row's target for
    // taps.
    RectTransform* rect = RootRect(root, L::RowSize);
    Picture(rect, ScreenSettings::Palette::ButtonArt, L::Row);
    auto* view = root.AddComponent<View>();
    Platform::Text* text = Ink(Label(Rect("Description", root, L::DescriptionPosition, L::DescriptionSize),
                                     L::DescriptionFontSize, description));
    // A caller with a fixed description passes null; the others take the label back and give it to
    // their view to fill.
    if (label != nullptr) {
        *label = text;
    }
    Platform::Text* price = nullptr;
    // The caption starts empty, and its label comes back through the last argument so that the
    // view can write the price into it.
    Platform::Button* buy =
        CaptionedButton("BtnBuy", root, L::BuyPosition, L::BuySize, L::BuyFontSize, L::Buy, {}, &price);
    view->SetPrice(price);
    // The listener keeps a plain pointer to the view, which relies on the button, a child of the
    // view's object, not outliving it.
    buy->OnClick().AddListener([view] { view->OnBtnBuyClicked(); });
    return view;
}

// Lays out the same row as BuildGeneralRewardRow but with the shop reward's component, so a change
// in RewardLayout reaches both. Icon and amount start empty and are reached through the component.
void BuildRewardRow(GameObject& root) {
    namespace L = RewardLayout;
    RootRect(root, L::RowSize);
    auto* row = root.AddComponent<UIShop_Reward_View>();
    row->SetRewardIcon(RowIcon(root, L::RowIconPosition, L::RowIconSize));
    row->SetTmpAmount(
        Ink(Label(Rect("Amount", root, L::RowAmountPosition, L::RowAmountSize), L::RowFontSize)));
}

void BuildGeneralRewardRow(GameObject& root) {
    namespace L = RewardLayout;
    RootRect(root, L::RowSize);
    auto* row = root.AddComponent<UIReward_General_ViewBase>();
    row->SetRewardIcon(RowIcon(root, L::RowIconPosition, L::RowIconSize));
    row->SetTmpAmount(
        Ink(Label(Rect("Amount", root, L::RowAmountPosition, L::RowAmountSize), L::RowFontSize)));
}

// The common part of both reward screens: the dim, the panel with its title, the rows' column
// and Continue.
template <class Screen>
Screen* BuildRewardScreen(GameObject& root, int index, const ScreenTemplateContext& context) {
    namespace L = RewardLayout;
    // The index must be an entry of ScreenSettings::Screens, because MakeScreen reads the sorting
    // order straight from that table.
    auto* screen = MakeScreen<Screen>(root, index);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    // The dim covers the whole screen and takes taps, so they do not reach what lies below. It is
    // created before the panel to lie behind it.
    Paint(Stretch("Dim", root), ScreenSettings::PopupDialog::Dim)->SetRaycastTarget(true);
    RectTransform* panelRect = Rect("Panel", root, {0, 0}, L::PanelSize);
    PanelFace(panelRect);
    GameObject& panel = panelRect->GetGameObject();
    Ink(Label(Rect("Title", panel, L::TitlePosition, L::TitleSize), L::TitleFontSize, "REWARD"));
    RectTransform* rows = Rect("Rows", panel, L::RowsPosition, L::RowsSize);
    auto* layout = rows->GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    layout->SetSpacing(L::RowSpacing);
    // Fewer rows than fit stay in the middle of the column: a single row of 110 leaves 185 units
    // above and below it.
    layout->SetChildAlignment(Platform::LayoutAlignment::MiddleCenter);
    // Any Screen used here must have an Elements type with viewContainer and btnContinue, and a
    // SetElements that accepts it.
    typename Screen::Elements elements;
    elements.viewContainer = &rows->GetGameObject();
    elements.btnContinue = CaptionedButton("BtnContinue", panel, L::ContinuePosition, L::ContinueSize,
                                           L::ContinueFontSize, ScreenSettings::Palette::Green, "CONTINUE");
    screen->SetElements(elements);
    return screen;
}

} // namespace

namespace ShopScreenTemplates {

// Inside the 300 wide badge the icon covers -142 to -58 and the amount -55 to 135. The amount
// label starts empty; the currency component added to the badge receives both the label and the
// currency data.
void PlaceCoinLabel(GameObject& parent, Vector2 position, const ScreenTemplateContext& context) {
    RectTransform* badge = Rect("Coins", parent, position, {300, 100});
    Picture(badge, ScreenSettings::Palette::BadgeArt, {0.35f, 0.22f, 0.1f, 0.85f});
    Platform::Image* icon =
        Picture(Rect("Icon", badge->GetGameObject(), {-100, 0}, {84, 84}), ScreenSettings::Palette::CoinArt);
    icon->SetPreserveAspect(true);
    Platform::Text* value = Label(Rect("Value", badge->GetGameObject(), {40, 0}, {190, 90}), 54);
    value->SetColor(ScreenSettings::Palette::Gold);
    auto* label = badge->GetGameObject().AddComponent<Pennfold::ModuleCurrency::UI_CurrencyValue>();
    label->SetRuntimeData(context.currencyRuntimeData);
    label->SetTmpCurValue(value);
}

// The builders capture nothing and take nothing from the context, so whatever a part shows beyond
// its fixed texts and pictures has to reach it through its view. A part added here also needs its
// key in UnregisterParts.
void RegisterParts(const ScreenTemplateContext&) {
    namespace L = ShopLayout;
    Platform::Templates::Register(CatalogueViewTemplate, [](GameObject& root) {
        RootRect(root, L::HeaderSize);
        auto* header = root.AddComponent<UI_ShopCatalogueView>();
        Platform::Text* name = Label(Stretch("Name", root), L::HeaderFontSize);
        name->SetColor(L::Header);
        header->SetTmpCatalogueName(name);
    });
    Platform::Templates::Register(ContentTemplate, [](GameObject& root) {
        // The height starts at 0 and is left to the layout, which fits it to the children: three
        // offer rows come to 3 x 120 plus 2 x 8, or 376.
        RootRect(root, {L::RowSize.x, 0});
        auto* layout = root.AddComponent<Platform::VerticalLayoutGroup>();
        layout->SetSpacing(L::SectionSpacing);
        layout->SetFitContentSize(true);
    });
    Platform::Templates::Register(
        PlainViewTemplate, [](GameObject& root) { OfferRow<UIShop_View>(root, "NO MORE ADS", nullptr); });
    // OfferRow's description label serves as the amount here, as the description for coins and as
    // the timer for limited offers, so all of them share one position and font size.
    Platform::Templates::Register(BoosterViewTemplate, [](GameObject& root) {
        Platform::Text* amount = nullptr;
        auto* view = OfferRow<UIShop_View_Booster>(root, "", &amount);
        view->SetTmpAmount(amount);
        view->SetIcon(RowIcon(root, L::IconPosition, L::IconSize));
    });
    Platform::Templates::Register(CoinsViewTemplate, [](GameObject& root) {
        Platform::Text* description = nullptr;
        auto* view = OfferRow<UIShop_View_Coins>(root, "", &description);
        view->SetTmpDescriptions(description);
        view->SetIcon(RowIcon(root, L::IconPosition, L::IconSize));
    });
    Platform::Templates::Register(LimitedTimeViewTemplate, [](GameObject& root) {
        Platform::Text* timer = nullptr;
        auto* view = OfferRow<UIShop_View_LimitedTime>(root, "", &timer);
        view->SetTmpTimer(timer);
        // The clock is the same for every limited offer, so it is set here and not handed to the
        // view.
        Picture(Rect("Icon", root, L::IconPosition, L::IconSize), ScreenSettings::Palette::ClockArt)
            ->SetPreserveAspect(true);
    });
    Platform::Templates::Register(UIShop_Reward::RowTemplate, BuildRewardRow);
    Platform::Templates::Register(UIReward_General::RowTemplate, BuildGeneralRewardRow);
}

// Has to list the same eight keys that RegisterParts registers.
void UnregisterParts() {
    for (const char* key :
         {CatalogueViewTemplate, ContentTemplate, PlainViewTemplate, BoosterViewTemplate, CoinsViewTemplate,
          LimitedTimeViewTemplate, UIShop_Reward::RowTemplate, UIReward_General::RowTemplate}) {
        Platform::Templates::Unregister(key);
    }
}

Velloc::GUI::GUIBase* BuildShop(GameObject& root, const ScreenTemplateContext& context) {
    namespace L = ShopLayout;
    auto* screen = MakeScreen<UIShop>(root, GUIName::UIShopHandler);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    screen->SetShopModelRuntimeData(context.shopModelRuntimeData);
    Paint(Stretch("Dim", root), ScreenSettings::PopupDialog::Dim)->SetRaycastTarget(true);
    RectTransform* panelRect = Rect("Panel", root, {0, 0}, L::PanelSize);
    PanelFace(panelRect);
    GameObject& panel = panelRect->GetGameObject();
    Ink(Label(Rect("Title", panel, L::TitlePosition, L::TitleSize), L::TitleFontSize, "SHOP"));
    PlaceCoinLabel(panel, L::CoinsPosition, context);

    RectTransform* list = Rect("List", panel, L::ListPosition, L::ListSize);
    auto* scroll = list->GetGameObject().AddComponent<Platform::ScrollView>();
    scroll->SetHorizontal(false);
    // Pinned at the top with no height of its own, the content keeps its upper edge at the list's
    // top and grows downwards as sections are added. Pinned at the centre it would grow both ways.
    RectTransform* content = Rect("Sections", list->GetGameObject(), {0, 0}, {L::ListSize.x, 0}, Pin::Top);
    auto* layout = content->GetGameObject().AddComponent<Platform::VerticalLayoutGroup>();
    layout->SetSpacing(L::SectionSpacing);
    layout->SetFitContentSize(true);
    scroll->SetContent(content);

    UIShop::Elements elements;
    elements.viewContainer = &content->GetGameObject();
    elements.catalogueViewPrefab = CatalogueViewTemplate;
    // All four catalogues use the same content holder template; the entries differ only in the
    // catalogue they stand for.
    for (ShopCatalogue catalogue :
         {ShopCatalogue::Bundle, ShopCatalogue::RemoveAds, ShopCatalogue::Coin, ShopCatalogue::Booster}) {
        elements.shopCatalogueSettings.emplace_back(catalogue, ContentTemplate);
    }
    // At 120 x 120 the width is below 1.5 times the height, so CaptionedButton picks the square
    // face; the 420 x 100 button below gets the wide one.
    elements.btnClose = CaptionedButton("BtnClose", panel, L::ClosePosition, L::CloseSize, 64,
                                        ScreenSettings::Palette::Red, "X");
    elements.btnMoreOffers = CaptionedButton("BtnMoreOffers", panel, L::MoreOffersPosition, L::MoreOffersSize,
                                             44, ScreenSettings::Palette::Blue, "MORE OFFERS");
    screen->SetElements(std::move(elements));
    return screen;
}

Velloc::GUI::GUIBase* BuildShopReward(GameObject& root, const ScreenTemplateContext& context) {
    return BuildRewardScreen<UIShop_Reward>(root, GUIName::UIShop_RewardHandler, context);
}

Velloc::GUI::GUIBase* BuildRewardGeneral(GameObject& root, const ScreenTemplateContext& context) {
    return BuildRewardScreen<UIReward_General>(root, GUIName::UIReward_GeneralHandler, context);
}

} // namespace ShopScreenTemplates
