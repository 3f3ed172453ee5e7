/*
 * Builds the screens' object trees in code and registers them as templates. RegisterAll stores one
 * callback per screen index; when a template is instantiated, its callback runs Build, which
 * switches on the index and hands the root object to that screen's builder. The builders here get
 * the screen component for the root, create the child objects, and pass the widgets the component
 * works with to it through SetElements. Screens with larger layouts are built by the other
 * template namespaces. The only state that outlives a call is the registration itself, which
 * UnregisterAll takes back.
 */
#include "shell/screens/ScreenTemplates.h"

#include "debug/scene/DebugToolScene.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ScreenSettings.h"
#include "shell/screens/ChestScreenTemplates.h"
#include "shell/screens/InLevelScreenTemplates.h"
#include "shell/screens/SettingsScreenTemplate.h"
#include "shell/screens/ShopScreenTemplates.h"
#include "shell/screens/TemplateBuilding.h"
#include "shell/screens/UIHome.h"
#include "shell/screens/UILoading.h"
#include "shell/screens/UILoading_Soft.h"
#include "shell/screens/UIPause.h"
#include "shell/screens/UIPopupDialog.h"
#include "shell/screens/TutorialScreenTemplate.h"

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using Velloc::GUI::GUIBase;

namespace {

using Platform::RectTransform;

using TemplateBuilding::Label;
using TemplateBuilding::MakeScreen;
using TemplateBuilding::PanelFace;
using TemplateBuilding::Paint;
using TemplateBuilding::Picture;
using TemplateBuilding::Rect;
using TemplateBuilding::Stretch;

// A button with its caption label as the child "Text".
Platform::Button* MakeButton(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                             float fontSize, Color color, Platform::Text*& caption) {
    // The caption pointer is an output: the label made for the button is written to the caller's
    // variable, and the caller sets its text afterwards.
    return TemplateBuilding::CaptionedButton(name, parent, position, size, fontSize, color, {}, &caption);
}

// The popup dialog's button size and caption.
Platform::Button* MakeButton(const std::string& name, GameObject& parent, Vector2 position, Color color,
                             Platform::Text*& caption) {
    namespace S = ScreenSettings::PopupDialog;
    return MakeButton(name, parent, position, S::ButtonSize, S::ButtonFontSize, color, caption);
}

// The home screen's layout: the farm behind, the game's name on a sign above Play, with Settings
// and Shop side by side below.
namespace HomeLayout {
namespace P = ScreenSettings::Palette;
constexpr Vector2 TitlePosition{0, 700};
constexpr Vector2 TitleSize{900, 240};
// Relative to the sign, not the screen, because the text is the sign's child; moving TitlePosition
// carries the text along.
constexpr Vector2 TitleTextPosition{0, 20};
constexpr Vector2 TitleTextSize{840, 160};
constexpr float TitleFontSize = 120;
constexpr Color Title{1.0f, 0.93f, 0.75f, 1};
constexpr Vector2 PlayPosition{0, -300};
constexpr Vector2 PlaySize{560, 180};
constexpr float PlayFontSize = 80;
constexpr Color Play = P::Green;
// Settings and Shop mirror each other around x = 0. Their positions are 340 apart and each is 300
// wide, which leaves a gap of 40; a wider SmallButtonSize needs both positions moved outwards.
constexpr Vector2 SettingsPosition{-170, -560};
constexpr Vector2 ShopPosition{170, -560};
constexpr Vector2 SmallButtonSize{300, 130};
constexpr float SmallFontSize = 48;
constexpr Color Settings = P::Blue;
constexpr Color Shop = P::Pink;
constexpr Vector2 CoinsPosition{330, 1050};
} // namespace HomeLayout

GUIBase* BuildHome(GameObject& root, const ScreenTemplateContext& context) {
    namespace L = HomeLayout;
    auto* screen = MakeScreen<UIHome>(root, GUIName::UIHomeHandler);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    // The background takes the taps that miss the buttons, so they do not fall through to whatever
    // lies below the home screen.
    Picture(Stretch("Background", root), ScreenSettings::Palette::HomeBackgroundArt)->SetRaycastTarget(true);
    RectTransform* sign = Rect("Title", root, L::TitlePosition, L::TitleSize);
    Picture(sign, ScreenSettings::Palette::SignArt);
    Label(Rect("Text", sign->GetGameObject(), L::TitleTextPosition, L::TitleTextSize), L::TitleFontSize, "PENNFOLD")
        ->SetColor(L::Title);
    UIHome::Elements elements;
    // One variable serves all three buttons. Each MakeButton call overwrites it, so a caption's
    // text has to be set before the next button is made; otherwise the text would land on the
    // wrong button.
    Platform::Text* caption = nullptr;
    elements.btnPlay = MakeButton("BtnPlay", root, L::PlayPosition, L::PlaySize, L::PlayFontSize, L::Play, caption);
    caption->SetText("PLAY");
    elements.btnSettings =
        MakeButton("BtnSettings", root, L::SettingsPosition, L::SmallButtonSize, L::SmallFontSize, L::Settings, caption);
    caption->SetText("SETTINGS");
    elements.btnShop = MakeButton("BtnShop", root, L::ShopPosition, L::SmallButtonSize, L::SmallFontSize, L::Shop, caption);
    caption->SetText("SHOP");
    ShopScreenTemplates::PlaceCoinLabel(root, L::CoinsPosition, context);
    screen->SetElements(elements);
    // The debug tool's entry is placed only when the context carries a tool; without one the home
    // screen has just its normal buttons.
    if (context.debugTool) {
        Tovrik::ModuleGMTool2::DebugToolScene::PlaceOnHome(root, context.debugTool);
    }
    return screen;
}

GUIBase* BuildLoading(GameObject& root) {
    namespace S = ScreenSettings::Loading;
    auto* screen = MakeScreen<UILoading>(root, GUIName::UILoadingHandler);
    Paint(Stretch("Background", root), S::Background);
    RectTransform* bar = Rect("ProgressBar", root, S::BarPosition, S::BarSize);
    Paint(bar, S::BarFrame);
    Platform::Image* fill = Paint(Stretch("Fill", bar->GetGameObject()), S::BarFill);
    // A filled image shows only a fraction of itself. The fill is stretched over the whole bar, so
    // a fill amount of 0.25 shows a quarter of the bar's width without any resizing.
    fill->SetType(Platform::ImageType::Filled);
    fill->SetFillMethod(Platform::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    // Starts empty to agree with the "0%" label below, so the bar and the text match before the
    // first progress update.
    fill->SetFillAmount(0);
    Platform::Text* percent =
        Label(Rect("TextPercent", root, S::PercentPosition, S::PercentSize), S::PercentFontSize, "0%");
    screen->SetElements({percent, fill});
    return screen;
}

// Takes no context and passes no elements, since the veil is all there is and the component gets
// no widget to update.
GUIBase* BuildLoadingSoft(GameObject& root) {
    auto* screen = MakeScreen<UILoading_Soft>(root, GUIName::UILoading_SoftHandler);
    // A raycast target over the whole screen: no tap reaches a screen or the board below.
    Paint(Stretch("Veil", root), ScreenSettings::LoadingSoft::Veil)->SetRaycastTarget(true);
    return screen;
}

GUIBase* BuildPopupDialog(GameObject& root, const ScreenTemplateContext& context) {
    namespace S = ScreenSettings::PopupDialog;
    auto* screen = MakeScreen<UIPopupDialog>(root, GUIName::UIPopupDialogHandler);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    Paint(Stretch("Dim", root), S::Dim);
    RectTransform* panelRect = Rect("Panel", root, {0, 0}, S::PanelSize);
    PanelFace(panelRect);
    GameObject& panel = panelRect->GetGameObject();
    UIPopupDialog::Elements elements;
    elements.tmpTitle = Label(Rect("Title", panel, S::TitlePosition, S::TitleSize), S::TitleFontSize);
    elements.tmpTitle->SetColor(ScreenSettings::Palette::Ink);
    // White leaves a sprite's own colours untouched, as the image colour is a tint multiplied into
    // them.
    elements.icon = Paint(Rect("Icon", panel, S::IconPosition, S::IconSize), Color::White());
    // Keeps an icon of other proportions than IconSize from being stretched; it is fitted inside
    // the rectangle instead.
    elements.icon->SetPreserveAspect(true);
    elements.tmpDescription =
        Label(Rect("Description", panel, S::DescriptionPosition, S::DescriptionSize), S::DescriptionFontSize);
    elements.tmpDescription->SetColor(ScreenSettings::Palette::Ink);
    // MakeButton writes each caption straight into its elements field, so the dialog component
    // receives both the button and its label and can change the wording later.
    elements.btnNo = MakeButton("BtnNo", panel, S::BtnNoPosition, S::BtnNo, elements.btnNoTMP);
    elements.btnYes = MakeButton("BtnYes", panel, S::BtnYesPosition, S::BtnYes, elements.btnYesTMP);
    elements.btnOK = MakeButton("BtnOK", panel, S::BtnOKPosition, S::BtnOK, elements.btnOKTMP);
    // Starting captions only. All three buttons are created here and none is hidden by the
    // template.
    elements.btnNoTMP->SetText("NO");
    elements.btnYesTMP->SetText("YES");
    elements.btnOKTMP->SetText("OK");
    screen->SetElements(elements);
    return screen;
}

GUIBase* BuildPause(GameObject& root, const ScreenTemplateContext& context) {
    namespace S = ScreenSettings::Pause;
    auto* screen = MakeScreen<UIPause>(root, GUIName::UIPauseHandler);
    // Without game controller data in the context the shared instance is used. The help and audio
    // data below have no such fallback and are passed on as they are.
    screen->SetGameControllerRuntimeData(context.gameControllerRuntimeData
                                             ? context.gameControllerRuntimeData
                                             : Pennfold::Gameplay::GameControllerRuntimeData::Shared());
    screen->SetHelpModelRuntimeData(context.helpModelRuntimeData);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    // The dim catches every tap, so none reaches the board below the popup.
    Paint(Stretch("Dim", root), S::Dim)->SetRaycastTarget(true);
    RectTransform* panelRect = Rect("Panel", root, {0, 0}, S::PanelSize);
    PanelFace(panelRect);
    GameObject& panel = panelRect->GetGameObject();
    Label(Rect("Title", panel, S::TitlePosition, S::TitleSize), S::TitleFontSize, "PAUSED")
        ->SetColor(ScreenSettings::Palette::Ink);

    // The pause buttons share one size and font; only place, colour and caption differ.
    auto button = [&panel](const std::string& name, Vector2 position, Color color, const std::string& text) {
        Platform::Text* caption = nullptr;
        Platform::Button* made = MakeButton(name, panel, position, S::ButtonSize, S::ButtonFontSize, color, caption);
        caption->SetText(text);
        return made;
    };
    UIPause::Elements elements;
    elements.btnContinue = button("BtnContinue", S::ContinuePosition, S::Continue, "CONTINUE");
    elements.btnReplay = button("BtnReplay", S::ReplayPosition, S::Replay, "REPLAY");
    elements.btnHome = button("BtnHome", S::HomePosition, S::Home, "HOME");
    for (int i = 0; i < S::RewardIcons; ++i) {
        // Centres the row on x = 0 for any number of icons. With four icons at a spacing of 100
        // the positions are -150, -50, 50 and 150; with three they are -100, 0 and 100. The casts
        // come before the division, as an integer division would lose the half step for even
        // counts.
        float x = (static_cast<float>(i) - static_cast<float>(S::RewardIcons - 1) / 2) * S::RewardIconSpacing;
        // Object names count from one while the lists count from zero: RewardIcon1 is
        // listRewardIcons[0].
        RectTransform* icon = Rect("RewardIcon" + std::to_string(i + 1), panel, {x, S::RewardIconY}, S::RewardIconSize);
        Platform::Image* image = Paint(icon, Color::White());
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        elements.listRewardIcons.push_back(image);
        // The label is a child of its icon, so it moves with the icon and is hidden when the icon
        // object is deactivated.
        Platform::Text* name = Label(Rect("Name", icon->GetGameObject(), S::RewardLabelOffset, S::RewardLabelSize),
                                     S::RewardLabelFontSize);
        name->SetColor(ScreenSettings::Palette::Ink);
        // Icon and name are added in the same pass, so one index finds a matching pair in both
        // lists.
        elements.listRewardNames.push_back(name);
    }
    elements.btnAds = button("BtnAds", S::AdsPosition, S::Ads, "FREE HELPS");
    screen->SetElements(elements);
    return screen;
}

} // namespace

// Fills the given root with the screen for the index and returns its component. The root must
// already exist, and the two loading screens ignore the context.
GUIBase* ScreenTemplates::Build(int index, GameObject& root, const ScreenTemplateContext& context) {
    switch (index) {
    case GUIName::UILoadingHandler:
        return BuildLoading(root);
    case GUIName::UILoading_SoftHandler:
        return BuildLoadingSoft(root);
    case GUIName::UIPopupDialogHandler:
        return BuildPopupDialog(root, context);
    case GUIName::UIHomeHandler:
        return BuildHome(root, context);
    case GUIName::UIGamePlayHandler:
        return InLevelScreenTemplates::BuildGamePlay(root, context);
    case GUIName::UIGameWinHandler:
        return InLevelScreenTemplates::BuildGameWin(root, context);
    case GUIName::UIPopupReviveHandler:
        return InLevelScreenTemplates::BuildPopupRevive(root, context);
    case GUIName::UIPauseHandler:
        return BuildPause(root, context);
    case GUIName::UISettingsHandler:
        return SettingsScreenTemplate::Build(root, context);
    case GUIName::UIChestHandler:
        return ChestScreenTemplates::BuildChest(root, context);
    case GUIName::UIChestRewardHandler:
        return ChestScreenTemplates::BuildChestReward(root, context);
    case GUIName::UIShopHandler:
        return ShopScreenTemplates::BuildShop(root, context);
    case GUIName::UIShop_RewardHandler:
        return ShopScreenTemplates::BuildShopReward(root, context);
    case GUIName::UIHelp_GetHelpHandler:
        return InLevelScreenTemplates::BuildHelpGetHelp(root, context);
    case GUIName::UITutorialHandler:
        return TutorialScreenTemplate::Build(root, context);
    case GUIName::UIReward_GeneralHandler:
        return ShopScreenTemplates::BuildRewardGeneral(root, context);
    // An unknown index is logged and leaves the root as it was; callers that use the result have
    // to expect null.
    default:
        Platform::Log::Error("[ScreenTemplates] no screen at index " + std::to_string(index));
        return nullptr;
    }
}

std::string ScreenTemplates::TemplateKey(int index) {
    // The range check has to precede the cast: -1 turned into std::size_t would be a huge index
    // far outside the table. The entries of ScreenSettings::Screens must stand in the order of the
    // GUIName values, since the index alone selects the key.
    if (index < 0 || index >= GUIName::Count) {
        return {};
    }
    return ScreenSettings::Screens[static_cast<std::size_t>(index)].templateKey;
}

// Registers the smaller part templates first, then one template for each index from 0 to
// GUIName::Count - 1. A new screen therefore needs a GUIName value, a settings entry and a case in
// Build.
void ScreenTemplates::RegisterAll(const ScreenTemplateContext& context) {
    ChestScreenTemplates::RegisterItemTemplate();
    ShopScreenTemplates::RegisterParts(context);
    for (int index = 0; index < GUIName::Count; ++index) {
        // Index and context are captured by value because the callback runs after this loop and
        // the caller's context may be gone. A context changed later has no effect until
        // RegisterAll runs again. The pointer Build returns is dropped here.
        Platform::Templates::Register(TemplateKey(index),
                                      [index, context](GameObject& root) { Build(index, root, context); });
    }
}

void ScreenTemplates::UnregisterAll() {
    ShopScreenTemplates::UnregisterParts();
    for (int index = 0; index < GUIName::Count; ++index) {
        // Goes through TemplateKey just as the registration does, so both use the same keys.
        Platform::Templates::Unregister(TemplateKey(index));
    }
}
