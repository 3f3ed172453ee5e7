#include "shell/screens/InLevelScreenTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/state/GameControllerRuntimeData.h"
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
using TemplateBuilding::Paint;
using TemplateBuilding::Rect;
using TemplateBuilding::Stretch;

// A coloured button with its caption as the child "Text".
// A label on a popup's light panel, in the dark panel ink.
Platform::Text* PanelLabel(Platform::RectTransform* rect, float fontSize, std::string text = {}) {
    Platform::Text* label = Label(rect, fontSize, std::move(text));
    label->SetColor(S::PanelInk);
    return label;
}

Platform::Button* MakeButton(const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                             Color color, const std::string& caption, Platform::Text** captionLabel = nullptr) {
    RectTransform* rect = Rect(name, parent, position, size);
    Paint(rect, color);
    auto* button = rect->GetGameObject().AddComponent<Platform::Button>();
    Platform::Text* label = Label(Stretch("Text", rect->GetGameObject()), S::ButtonFontSize, caption);
    if (captionLabel != nullptr) {
        *captionLabel = label;
    }
    return button;
}

// A popup's dimmed backdrop (which also keeps taps off the screens below) and its panel.
GameObject& PopupPanel(GameObject& root, Vector2 size) {
    Paint(Stretch("Dim", root), S::Dim)->SetRaycastTarget(true);
    RectTransform* panel = Rect("Panel", root, {0, 0}, size);
    Paint(panel, S::Panel);
    return panel->GetGameObject();
}

std::shared_ptr<Pennfold::Gameplay::GameControllerRuntimeData> GameState(const ScreenTemplateContext& context) {
    return context.gameControllerRuntimeData ? context.gameControllerRuntimeData
                                             : Pennfold::Gameplay::GameControllerRuntimeData::Shared();
}

// A help button: its icon, the count badge and the get-more marker, driven by the help module's
// button component.
RectTransform* HelpButton(const std::string& name, GameObject& parent, Vector2 position,
                          Pennfold::ModuleHelp::HelpType helpType, const ScreenTemplateContext& context) {
    namespace G = S::GamePlay;
    RectTransform* rect = Rect(name, parent, position, G::HelpButtonSize);
    Platform::Image* background = Paint(rect, S::Blue);
    auto* button = rect->GetGameObject().AddComponent<Platform::Button>();
    Platform::Image* icon = Paint(Stretch("Icon", rect->GetGameObject()), Color::White());
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    RectTransform* badge = Rect("Count", rect->GetGameObject(), G::BadgePosition, G::BadgeSize);
    Platform::Image* badgeImage = Paint(badge, S::Gold);
    badgeImage->SetRaycastTarget(false);
    Platform::Text* count = Label(Stretch("Text", badge->GetGameObject()), S::TextFontSize);
    RectTransform* more = Rect("Ads", rect->GetGameObject(), G::BadgePosition, G::BadgeSize);
    Paint(more, S::Green)->SetRaycastTarget(false);
    Label(Stretch("Text", more->GetGameObject()), S::TextFontSize, "+");
    more->GetGameObject().SetActive(false);

    auto* helpButton = rect->GetGameObject().AddComponent<Pennfold::ModuleHelp::UI_HelpButton>();
    helpButton->SetHelpModelRuntimeData(context.helpModelRuntimeData);
    helpButton->SetHelpType(helpType);
    helpButton->SetButton(button);
    helpButton->SetIcon(icon);
    helpButton->SetHelpCount(&badge->GetGameObject(), count);
    helpButton->SetAdsMarker(&more->GetGameObject());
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
    std::shared_ptr<GameControllerRuntimeData> state = GameState(context);
    screen->SetGameControllerRuntimeData(state);
    screen->SetAudioRuntimeData(context.audioRuntimeData);

    // The top bar hangs from the top of the area fitted to the safe area.
    GameObject& safeArea = TemplateBuilding::SafeAreaPanel(root)->GetGameObject();
    RectTransform* topBarRect = TemplateBuilding::TopRect("TopBar", safeArea, G::TopBarPosition, G::TopBarSize);
    Paint(topBarRect, G::TopBar)->SetRaycastTarget(false);
    GameObject& topBar = topBarRect->GetGameObject();

    RectTransform* levelRect = Rect("Level", topBar, G::LevelPosition, G::LevelSize);
    auto* levelBoard = levelRect->GetGameObject().AddComponent<UIGamePlay_LevelBoard>();
    levelBoard->SetGameControllerRuntimeData(state);
    levelBoard->SetLevelTMP(Label(levelRect, S::TextFontSize));
    std::vector<GameObject*> nodes;
    for (Vector2 at : {G::SubLevel1Position, G::SubLevel2Position}) {
        RectTransform* node = Rect("SubLevel" + std::to_string(nodes.size() + 1), topBar, at, G::SubLevelSize);
        Paint(node, S::Gold)->SetRaycastTarget(false);
        nodes.push_back(&node->GetGameObject());
    }
    levelBoard->SetLevelNodes(nodes);

    RectTransform* timeRect = Rect("Time", topBar, G::TimePosition, G::TimeSize);
    auto* remainTime = timeRect->GetGameObject().AddComponent<UIGamePlay_RemainTime>();
    remainTime->SetGameControllerRuntimeData(state);
    remainTime->SetTmpCurGameTime(Label(timeRect, G::TimeFontSize, "00:00"));
    auto* clockLook = timeRect->GetGameObject().AddComponent<Platform::Animator>();
    auto looks = std::make_shared<Platform::AnimatorController>();
    looks->AddState(UIGamePlay_TimeBoard::ANIM_NORMAL, Platform::AnimationClip{"Normal", 0.3, false, {}});
    looks->AddState(UIGamePlay_TimeBoard::ANIM_FREEZE, Platform::AnimationClip{"Freeze", 0.3, false, {}});
    looks->SetDefaultState(UIGamePlay_TimeBoard::ANIM_NORMAL);
    clockLook->SetController(looks);
    auto* timeBoard = timeRect->GetGameObject().AddComponent<UIGamePlay_TimeBoard>();
    timeBoard->SetGameControllerRuntimeData(state);
    timeBoard->SetAnimator(clockLook);

    UIGamePlay::Elements elements;
    elements.btnPause = MakeButton("BtnPause", topBar, G::PauseButtonPosition, G::PauseButtonSize, S::Green, "II");
    using Pennfold::ModuleHelp::HelpType;
    elements.helpUndo = HelpButton("HelpUndo", root, G::HelpUndoPosition, HelpType::undo, context);
    elements.helpFreeze = HelpButton("HelpFreeze", root, G::HelpFreezePosition, HelpType::freezeTime, context);
    elements.helpUFO = HelpButton("HelpUFO", root, G::HelpUFOPosition, HelpType::removeItem, context);

    // Banner and warning are shown over the board without catching its taps.
    RectTransform* banner = Rect("Difficulty", root, G::BannerPosition, G::BannerSize);
    Paint(banner, G::Banner)->SetRaycastTarget(false);
    Label(Stretch("Text", banner->GetGameObject()), S::TitleFontSize, "HARD LEVEL");
    banner->GetGameObject().SetActive(false);
    elements.difficultyGO = &banner->GetGameObject();

    RectTransform* warning = Rect("Warning", root, G::WarningPosition, G::WarningSize);
    Paint(warning, G::Warning)->SetRaycastTarget(false);
    Label(Stretch("Text", warning->GetGameObject()), S::TextFontSize, "No more moves!");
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

    screen->SetElements(elements);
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
        Vector2 at{(static_cast<float>(i) - 1) * W::StarSpacing, W::StarY};
        RectTransform* star = Rect("Star" + std::to_string(i + 1), panel, at, W::StarSize);
        Platform::Image* image = Paint(star, S::Gold);
        image->SetRaycastTarget(false);
        elements.imgStars.push_back(image);
    }
    elements.tmpDescription =
        PanelLabel(Rect("Description", panel, W::DescriptionPosition, W::DescriptionSize), S::TextFontSize);
    Platform::Button* btnContinue = MakeButton("BtnContinue", panel, W::ContinuePosition, W::ButtonSize, S::Green, "CONTINUE");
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
    for (int i = 0; i < 2; ++i) {
        RectTransform* icon = Rect(std::string("Icon") + reasons[i], panel, R::IconPosition, R::IconSize);
        Paint(icon, S::Gold)->SetRaycastTarget(false);
        elements.panelIconByLoseReason.push_back(&icon->GetGameObject());
        RectTransform* title = Rect(std::string("Title") + reasons[i], panel, R::TitlePosition, R::TitleSize);
        PanelLabel(title, S::TitleFontSize, titles[i]);
        elements.titleByLoseReason.push_back(&title->GetGameObject());
    }
    elements.btnRevive = MakeButton("BtnRevive", panel, R::RevivePosition, R::ButtonSize, S::Green, "", &elements.btnReviveName);
    elements.reviveCount =
        Label(Rect("Count", elements.btnRevive->GetGameObject(), R::CountPosition, R::CountSize), S::TextFontSize);
    elements.btnBuyWithCoin =
        MakeButton("BtnBuyWithCoin", panel, R::CoinPosition, R::ButtonSize, S::Gold, "", &elements.tmpCoinPrice);
    elements.btnClaimWithAds = MakeButton("BtnClaimWithAds", panel, R::AdsPosition, R::ButtonSize, S::Blue, "FREE");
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
    elements.helpIcon = Paint(Rect("Icon", panel, H::IconPosition, H::IconSize), Color::White());
    elements.helpIcon->SetPreserveAspect(true);
    elements.helpIcon->SetRaycastTarget(false);
    elements.helpName = PanelLabel(Rect("Name", panel, H::NamePosition, H::NameSize), S::TitleFontSize);
    elements.btnBuyWithCoin = MakeButton("BtnBuyWithCoin", panel, H::CoinPosition, H::ButtonSize, S::Gold,
                                         std::to_string(UIHelp_GetHelp::CoinPrice));
    elements.btnClaimWithAds = MakeButton("BtnClaimWithAds", panel, H::AdsPosition, H::ButtonSize, S::Blue, "FREE");
    elements.btnClose = MakeButton("BtnClose", panel, H::ClosePosition, H::CloseSize, S::Grey, "X");
    screen->SetElements(elements);
    return screen;
}

} // namespace InLevelScreenTemplates
