/*
 * Builds the object trees of the in-level screen, the win screen, the revive popup and the
 * get-help popup. Each builder adds the screen component to the root, gives it runtime data from
 * the context, creates the children with the shared template helpers, gathers pointers to them in
 * the screen's Elements and passes those over with SetElements. On the in-level screen the top
 * bar's widgets get the same game state as the screen itself, so they all follow one source. The
 * other three put their content on the panel that PopupPanel returns.
 */
#include "shell/screens/InLevelScreenTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/state/GameControllerRuntimeData.h"
#include "debug/scene/DebugToolScene.h"
#include "gameplay/widgets/UIGamePlay_LevelBoard.h"
#include "gameplay/widgets/UIGamePlay_RemainTime.h"
#include "gameplay/widgets/UIGamePlay_TimeBoard.h"
#include "modules/help/HelpType.h"
#include "modules/help/UI_HelpButton.h"
#include "platform/core/GameObject.h"
#include "platform/motion/AnimationClip.h"
#include "platform/motion/Animator.h"
#include "platform/motion/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticles.h"
#include "shell/GUIName.h"
#include "shell/ScreenSettings.h"
#include "shell/screens/InLevelScreenSettings.h"
#include "shell/screens/TemplateBuilding.h"
#include "shell/screens/UIGamePlay.h"
#include "shell/screens/UIGameWin.h"
#include "shell/screens/UIHelp_GetHelp.h"
#include "shell/screens/UIPopupRevive.h"

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;

namespace {

namespace S = InLevelScreenSettings;

using TemplateBuilding::Label;
using TemplateBuilding::MakeScreen;
using TemplateBuilding::PanelFace;
using TemplateBuilding::Paint;
using TemplateBuilding::Picture;
using TemplateBuilding::Rect;
using TemplateBuilding::Stretch;

// A label on a popup's light panel, in the dark panel ink.
Platform::Text* PanelLabel(Platform::RectTransform* rect, float fontSize, std::string text = {}) {
    Platform::Text* label = Label(rect, fontSize, std::move(text));
    label->SetColor(S::PanelInk);
    return label;
}

// captionLabel is an optional out parameter. Callers whose caption is not fixed at build time, the
// revive button and its coin price, pass the address of the Elements pointer to fill; the others
// leave it null.
Platform::Button* MakeButton(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                             Color color, const std::string& caption, Platform::Text** captionLabel = nullptr) {
    return TemplateBuilding::CaptionedButton(name, parent, position, size, S::ButtonFontSize, color, caption,
                                             captionLabel);
}

// A picture at the left end of a button (the coin by a price, the video by a free offer).
void ButtonIcon(Platform::Button* button, const char* sprite) {
    // The place and size are the revive popup's, but the get-help popup uses them too. Both have
    // 520-wide buttons, where an 84-wide icon centred at -200 spans -242 to -158 and stays inside
    // the edge at -260. A new button width in either popup has to be checked against this.
    Picture(Rect("Icon", button->GetGameObject(), S::Revive::ButtonIconPosition, S::Revive::ButtonIconSize), sprite)
        ->SetPreserveAspect(true);
}

// A popup's dimmed backdrop (which also keeps taps off the screens below) and its panel.
GameObject& PopupPanel(GameObject& root, Vector2 size) {
    Paint(Stretch("Dim", root), S::Dim)->SetRaycastTarget(true);
    RectTransform* panel = Rect("Panel", root, {0, 0}, size);
    PanelFace(panel);
    // The panel's object is returned, not the root, so callers place their content relative to the
    // panel.
    return panel->GetGameObject();
}

std::shared_ptr<Pennfold::Gameplay::GameControllerRuntimeData> GameState(const ScreenTemplateContext& context) {
    // The context's own state wins; only a null one is replaced by the shared instance. All users
    // in this file go through here, so they agree on which state they get.
    return context.gameControllerRuntimeData ? context.gameControllerRuntimeData
                                             : Pennfold::Gameplay::GameControllerRuntimeData::Shared();
}

// The word under a help button's icon.
const char* HelpLabel(Pennfold::ModuleHelp::HelpType helpType) {
    using Pennfold::ModuleHelp::HelpType;
    // With no default case, a compiler with switch warnings can point to a help type that has no
    // word yet. A value not listed reaches the return below, which keeps the function from ending
    // without a result.
    switch (helpType) {
        case HelpType::undo: return "UNDO";
        case HelpType::addTime: return "TIME";
        case HelpType::freezeTime: return "FREEZE";
        case HelpType::removeItem: return "UFO";
        case HelpType::revive: return "REVIVE";
    }
    return "";
}

// A help button: its icon over its name, the count badge and the get-more marker, driven by the
// help module's button component.
RectTransform* HelpButton(const std::string& name, GameObject& parent, Vector2 position,
                          Pennfold::ModuleHelp::HelpType helpType, const ScreenTemplateContext& context) {
    namespace G = S::GamePlay;
    // Pinned to the bottom of the parent it is given, which is the screen's root, so these
    // buttons, unlike the top bar, do not follow the safe area.
    RectTransform* rect = Rect(name, parent, position, G::HelpButtonSize, TemplateBuilding::Pin::Bottom);
    Platform::Image* background = Picture(rect, ScreenSettings::Palette::SquareButtonArt, S::Blue);
    // The background is the tap area, the full 200 by 200 units; the icon above it is set not to
    // catch taps, so it does not come in between.
    background->SetRaycastTarget(true);
    auto* button = rect->GetGameObject().AddComponent<Platform::Button>();
    // No sprite is named here: the image goes to the help button component through SetIcon. White
    // is the neutral tint, which leaves a picture's own colours unchanged.
    Platform::Image* icon = Paint(Rect("Icon", rect->GetGameObject(), G::HelpIconPosition, G::HelpIconSize), Color::White());
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    Label(Rect("Name", rect->GetGameObject(), G::HelpLabelPosition, G::HelpLabelSize), G::HelpLabelFontSize,
          HelpLabel(helpType));
    RectTransform* badge = Rect("Count", rect->GetGameObject(), G::BadgePosition, G::BadgeSize);
    Platform::Image* badgeImage = Picture(badge, ScreenSettings::Palette::BadgeArt, S::Gold);
    Platform::Text* count = PanelLabel(Stretch("Text", badge->GetGameObject()), S::TextFontSize);
    // The marker has the same place and size as the count badge, so the two must not show
    // together. It starts hidden and the badge visible, and both are handed to the component
    // below.
    RectTransform* more = Rect("Ads", rect->GetGameObject(), G::BadgePosition, G::BadgeSize);
    Picture(more, ScreenSettings::Palette::BadgeArt, S::Green);
    Label(Stretch("Text", more->GetGameObject()), S::TextFontSize, "+");
    more->GetGameObject().SetActive(false);

    // Added after the children are built, because its setters take pointers to them.
    auto* helpButton = rect->GetGameObject().AddComponent<Pennfold::ModuleHelp::UI_HelpButton>();
    helpButton->SetHelpModelRuntimeData(context.helpModelRuntimeData);
    helpButton->SetHelpType(helpType);
    helpButton->SetButton(button);
    helpButton->SetIcon(icon);
    helpButton->SetHelpCount(&badge->GetGameObject(), count);
    helpButton->SetAdsMarker(&more->GetGameObject());
    // The get-more marker and the name label are left out of these lists, so what the component
    // does to its related parts does not reach them.
    helpButton->SetRelated({background, icon, badgeImage}, {count});
    helpButton->SetAudioRuntimeData(context.audioRuntimeData);
    return rect;
}

} // namespace

namespace InLevelScreenTemplates {

Velloc::GUI::GUIBase* BuildGamePlay(GameObject& root, const ScreenTemplateContext& context) {
    namespace G = S::GamePlay;
    using namespace Pennfold::Gameplay;
    auto* screen = MakeScreen<UIGamePlay>(root, GUIName::UIGamePlayHandler);
    // Fetched once and then handed to the screen, the level board, the remaining time and the time
    // board.
    std::shared_ptr<GameControllerRuntimeData> state = GameState(context);
    screen->SetGameControllerRuntimeData(state);
    screen->SetAudioRuntimeData(context.audioRuntimeData);

    // The top bar hangs from the top of the area fitted to the safe area.
    GameObject& safeArea = TemplateBuilding::SafeAreaPanel(root)->GetGameObject();
    RectTransform* topBarRect = Rect("TopBar", safeArea, G::TopBarPosition, G::TopBarSize, TemplateBuilding::Pin::Top);
    Picture(topBarRect, ScreenSettings::Palette::BarArt, G::TopBar);
    GameObject& topBar = topBarRect->GetGameObject();

    RectTransform* levelRect = Rect("Level", topBar, G::LevelPosition, G::LevelSize);
    auto* levelBoard = levelRect->GetGameObject().AddComponent<UIGamePlay_LevelBoard>();
    levelBoard->SetGameControllerRuntimeData(state);
    levelBoard->SetLevelTMP(Label(levelRect, S::TextFontSize));
    std::vector<GameObject*> nodes;
    // The vector's size is read before the push, so the names start at SubLevel1. The order here
    // is the order the level board receives, left to right: x -370, then -290.
    for (Vector2 at : {G::SubLevel1Position, G::SubLevel2Position}) {
        RectTransform* node = Rect("SubLevel" + std::to_string(nodes.size() + 1), topBar, at, G::SubLevelSize);
        Picture(node, ScreenSettings::Palette::StarArt);
        nodes.push_back(&node->GetGameObject());
    }
    levelBoard->SetLevelNodes(nodes);

    RectTransform* timeRect = Rect("Time", topBar, G::TimePosition, G::TimeSize);
    auto* remainTime = timeRect->GetGameObject().AddComponent<UIGamePlay_RemainTime>();
    remainTime->SetGameControllerRuntimeData(state);
    remainTime->SetTmpCurGameTime(Label(timeRect, G::TimeFontSize, "00:00"));
    auto* clockLook = timeRect->GetGameObject().AddComponent<Platform::Animator>();
    auto looks = std::make_shared<Platform::AnimatorController>();
    // The states are registered under the time board's own constants, so the board can switch
    // looks by those names; a renamed constant carries over to both sides. The normal look is the
    // default, so the clock starts unfrozen.
    looks->AddState(UIGamePlay_TimeBoard::ANIM_NORMAL, Platform::AnimationClip{"Normal", 0.3, false, {}});
    looks->AddState(UIGamePlay_TimeBoard::ANIM_FREEZE, Platform::AnimationClip{"Freeze", 0.3, false, {}});
    looks->SetDefaultState(UIGamePlay_TimeBoard::ANIM_NORMAL);
    // Passed on only when both states and the default are in place, so the animator does not start
    // from a half-built controller.
    clockLook->SetController(looks);
    auto* timeBoard = timeRect->GetGameObject().AddComponent<UIGamePlay_TimeBoard>();
    timeBoard->SetGameControllerRuntimeData(state);
    timeBoard->SetAnimator(clockLook);

    UIGamePlay::Elements elements;
    elements.btnPause = MakeButton("BtnPause", topBar, G::PauseButtonPosition, G::PauseButtonSize, S::Green, "II");
    using Pennfold::ModuleHelp::HelpType;
    // Centres 300 apart with 200-wide buttons leave 100 units between neighbours. The element
    // names do not match the help types one to one: helpUFO is the button for removeItem.
    elements.helpUndo = HelpButton("HelpUndo", root, G::HelpUndoPosition, HelpType::undo, context);
    elements.helpFreeze = HelpButton("HelpFreeze", root, G::HelpFreezePosition, HelpType::freezeTime, context);
    elements.helpUFO = HelpButton("HelpUFO", root, G::HelpUFOPosition, HelpType::removeItem, context);

    // Banner and warning are shown over the board without catching its taps.
    RectTransform* banner = Rect("Difficulty", root, G::BannerPosition, G::BannerSize);
    Picture(banner, ScreenSettings::Palette::ButtonArt, G::Banner);
    Label(Stretch("Text", banner->GetGameObject()), S::TitleFontSize, "HARD LEVEL");
    // Built inactive, so the banner does not show up together with the screen; the screen gets the
    // whole object, text included, to switch on.
    banner->GetGameObject().SetActive(false);
    elements.difficultyGO = &banner->GetGameObject();

    RectTransform* warning = Rect("Warning", root, G::WarningPosition, G::WarningSize);
    Picture(warning, ScreenSettings::Palette::ButtonArt, G::Warning);
    PanelLabel(Stretch("Text", warning->GetGameObject()), S::TextFontSize, "No more moves!");
    // The effects are children of the warning, so they are hidden along with it. The screen
    // receives them as a list, which lets the count in the settings change without a change here.
    for (int i = 0; i < G::WarningParticles; ++i) {
        RectTransform* effect = Stretch("Particles" + std::to_string(i + 1), warning->GetGameObject());
        auto* particles = effect->GetGameObject().AddComponent<Platform::UIParticles>();
        // Started by the screen each time the warning appears.
        particles->SetPlayOnEnable(false);
        particles->SetDuration(G::WarningParticleSeconds);
        elements.uiParticles.push_back(particles);
    }
    warning->GetGameObject().SetActive(false);
    elements.warningGO = &warning->GetGameObject();

    // Comes after the last field is filled, the particle list included, since a later change to
    // this local struct would not reach the screen.
    screen->SetElements(elements);
    // The debug tool is optional; without one in the context nothing is placed on the screen.
    if (context.debugTool) {
        Tovrik::ModuleGMTool2::DebugToolScene::PlaceInLevel(root, context.debugTool);
    }
    return screen;
}

Velloc::GUI::GUIBase* BuildGameWin(GameObject& root, const ScreenTemplateContext& context) {
    namespace W = S::GameWin;
    auto* screen = MakeScreen<UIGameWin>(root, GUIName::UIGameWinHandler);
    screen->SetGameControllerRuntimeData(GameState(context));
    screen->SetTutorialRuntimeData(context.tutorialRuntimeData);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    GameObject& panel = PopupPanel(root, W::PanelSize);
    PanelLabel(Rect("Title", panel, W::TitlePosition, W::TitleSize), S::TitleFontSize, "LEVEL COMPLETE");
    UIGameWin::Elements elements;
    for (int i = 0; i < 3; ++i) {
        // Centres the row on the panel: i - 1 runs through -1, 0 and 1, so x is -200, 0 and 200,
        // and 160-wide stars leave gaps of 40. The offset of 1 belongs to three stars; another
        // count needs another offset.
        Vector2 at{(static_cast<float>(i) - 1) * W::StarSpacing, W::StarY};
        // The empty slot stays when the star is not earned.
        Picture(Rect("StarSlot" + std::to_string(i + 1), panel, at, W::StarSize), ScreenSettings::Palette::EmptyStarArt);
        RectTransform* star = Rect("Star" + std::to_string(i + 1), panel, at, W::StarSize);
        // Only the full star goes into the list, in order from left to right; the slot below it is
        // not handed over, so the screen cannot hide it by way of imgStars.
        elements.imgStars.push_back(Picture(star, ScreenSettings::Palette::StarArt));
    }
    elements.tmpDescription =
        PanelLabel(Rect("Description", panel, W::DescriptionPosition, W::DescriptionSize), S::TextFontSize);
    Platform::Button* btnContinue = MakeButton("BtnContinue", panel, W::ContinuePosition, W::ButtonSize, S::Green, "CONTINUE");
    // The screen takes the button's image rather than the Button itself. The image is looked up on
    // the button's own object, so it has to sit there and not on a child.
    elements.btnContinue = btnContinue->GetGameObject().GetComponent<Platform::Image>();
    screen->SetElements(elements);
    return screen;
}

Velloc::GUI::GUIBase* BuildPopupRevive(GameObject& root, const ScreenTemplateContext& context) {
    namespace R = S::Revive;
    auto* screen = MakeScreen<UIPopupRevive>(root, GUIName::UIPopupReviveHandler);
    screen->SetHelpModelRuntimeData(context.helpModelRuntimeData);
    screen->SetCurrencyRuntimeData(context.currencyRuntimeData);
    screen->SetGameControllerRuntimeData(GameState(context));
    screen->SetAnalyticHelperRuntimeData(context.analyticHelperRuntimeData);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    GameObject& panel = PopupPanel(root, R::PanelSize);

    UIPopupRevive::Elements elements;
    // Indexed by the lose reason: Unmovable, then Timeout.
    const char* reasons[] = {"Unmovable", "Timeout"};
    const char* titles[] = {"NO MORE MOVES", "TIME'S UP"};
    // Icons and titles are pushed in the same pass, so one index picks a matching pair. A new lose
    // reason needs an entry in both arrays, a higher loop bound and its own icon choice, all in
    // the order of the enumeration.
    for (int i = 0; i < 2; ++i) {
        // Both icons share one position, as do both titles, and all are built active; the screen
        // has to leave a single pair showing.
        RectTransform* icon = Rect(std::string("Icon") + reasons[i], panel, R::IconPosition, R::IconSize);
        Picture(icon, i == 0 ? ScreenSettings::Palette::NoMovesArt : ScreenSettings::Palette::ClockArt);
        elements.panelIconByLoseReason.push_back(&icon->GetGameObject());
        RectTransform* title = Rect(std::string("Title") + reasons[i], panel, R::TitlePosition, R::TitleSize);
        PanelLabel(title, S::TitleFontSize, titles[i]);
        elements.titleByLoseReason.push_back(&title->GetGameObject());
    }
    // The revive button and the coin button below both sit at (0, 80), so they are alternatives
    // and only one should be active. Their caption labels come back through the last argument, for
    // text that is not known yet.
    elements.btnRevive = MakeButton("BtnRevive", panel, R::RevivePosition, R::ButtonSize, S::Green, "", &elements.btnReviveName);
    // The revives left, on a badge at the button's corner.
    RectTransform* countRect = Rect("Count", elements.btnRevive->GetGameObject(), R::CountPosition, R::CountSize);
    Picture(countRect, ScreenSettings::Palette::BadgeArt, S::Gold);
    elements.reviveCount = PanelLabel(countRect, S::TextFontSize);
    elements.btnBuyWithCoin =
        MakeButton("BtnBuyWithCoin", panel, R::CoinPosition, R::ButtonSize, S::Gold, "", &elements.tmpCoinPrice);
    ButtonIcon(elements.btnBuyWithCoin, ScreenSettings::Palette::CoinArt);
    // Sits 160 below the coin button; with a height of 120 that leaves a gap of 40 between them.
    elements.btnClaimWithAds = MakeButton("BtnClaimWithAds", panel, R::AdsPosition, R::ButtonSize, S::Blue, "FREE");
    ButtonIcon(elements.btnClaimWithAds, ScreenSettings::Palette::VideoArt);
    elements.btnReplay = MakeButton("BtnReplay", panel, R::ReplayPosition, R::ButtonSize, S::Grey, "REPLAY");
    screen->SetElements(elements);
    return screen;
}

Velloc::GUI::GUIBase* BuildHelpGetHelp(GameObject& root, const ScreenTemplateContext& context) {
    namespace H = S::GetHelp;
    auto* screen = MakeScreen<UIHelp_GetHelp>(root, GUIName::UIHelp_GetHelpHandler);
    screen->SetRuntimeData(context.currencyRuntimeData);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    GameObject& panel = PopupPanel(root, H::PanelSize);
    UIHelp_GetHelp::Elements elements;
    // The popup is not tied to one kind of help, so the icon and the name below get their place
    // here but no content; both go to the screen through Elements.
    elements.helpIcon = Paint(Rect("Icon", panel, H::IconPosition, H::IconSize), Color::White());
    elements.helpIcon->SetPreserveAspect(true);
    elements.helpIcon->SetRaycastTarget(false);
    elements.helpName = PanelLabel(Rect("Name", panel, H::NamePosition, H::NameSize), S::TitleFontSize);
    // The price is a constant of the screen, so it is written once as the caption, while the
    // revive popup hands its price label over to be filled.
    elements.btnBuyWithCoin = MakeButton("BtnBuyWithCoin", panel, H::CoinPosition, H::ButtonSize, S::Gold,
                                         std::to_string(UIHelp_GetHelp::CoinPrice));
    ButtonIcon(elements.btnBuyWithCoin, ScreenSettings::Palette::CoinArt);
    elements.btnClaimWithAds = MakeButton("BtnClaimWithAds", panel, H::AdsPosition, H::ButtonSize, S::Blue, "FREE");
    ButtonIcon(elements.btnClaimWithAds, ScreenSettings::Palette::VideoArt);
    // The panel reaches 430 to the side and 450 up from its centre. A 100-unit button centred at
    // (360, 380) ends at 410 and 430, so it keeps 20 units from both edges.
    elements.btnClose = MakeButton("BtnClose", panel, H::ClosePosition, H::CloseSize, S::Grey, "X");
    screen->SetElements(elements);
    return screen;
}

} // namespace InLevelScreenTemplates
