#include "shell/screens/ScreenTemplates.h"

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
#include "shell/screens/UIChest.h"
#include "shell/screens/UIChestReward.h"
#include "shell/screens/InLevelScreenTemplates.h"
#include "shell/screens/TemplateBuilding.h"
#include "shell/screens/UIHome.h"
#include "shell/screens/UILoading.h"
#include "shell/screens/UILoading_Soft.h"
#include "shell/screens/UIPause.h"
#include "shell/screens/UIPopupDialog.h"
#include "shell/screens/UIReward_General.h"
#include "shell/screens/UISettings.h"
#include "shell/screens/UIShop.h"
#include "shell/screens/UIShop_Reward.h"
#include "shell/screens/UITutorial.h"

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;
using Velloc::GUI::GUIBase;

namespace {

using Platform::RectTransform;

using TemplateBuilding::Label;
using TemplateBuilding::MakeScreen;
using TemplateBuilding::Paint;
using TemplateBuilding::Rect;
using TemplateBuilding::Stretch;

// A coloured button with its caption label as the child "Text".
Platform::Button* MakeButton(const std::string& name, GameObject& parent, Vector2 position, Color color,
                             Platform::Text*& caption) {
    namespace S = ScreenSettings::PopupDialog;
    RectTransform* rect = Rect(name, parent, position, S::ButtonSize);
    Paint(rect, color);
    auto* button = rect->GetGameObject().AddComponent<Platform::Button>();
    caption = Label(Stretch("Text", rect->GetGameObject()), S::ButtonFontSize);
    return button;
}

GUIBase* BuildLoading(GameObject& root) {
    namespace S = ScreenSettings::Loading;
    auto* screen = MakeScreen<UILoading>(root, GUIName::UILoadingHandler);
    Paint(Stretch("Background", root), S::Background);
    RectTransform* bar = Rect("ProgressBar", root, S::BarPosition, S::BarSize);
    Paint(bar, S::BarFrame);
    Platform::Image* fill = Paint(Stretch("Fill", bar->GetGameObject()), S::BarFill);
    fill->SetType(Platform::ImageType::Filled);
    fill->SetFillMethod(Platform::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    Platform::Text* percent =
        Label(Rect("TextPercent", root, S::PercentPosition, S::PercentSize), S::PercentFontSize, "0%");
    screen->SetElements({percent, fill});
    return screen;
}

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
    Paint(panelRect, S::Panel);
    GameObject& panel = panelRect->GetGameObject();
    UIPopupDialog::Elements elements;
    elements.tmpTitle = Label(Rect("Title", panel, S::TitlePosition, S::TitleSize), S::TitleFontSize);
    elements.icon = Paint(Rect("Icon", panel, S::IconPosition, S::IconSize), Color::White());
    elements.icon->SetPreserveAspect(true);
    elements.tmpDescription =
        Label(Rect("Description", panel, S::DescriptionPosition, S::DescriptionSize), S::DescriptionFontSize);
    elements.btnNo = MakeButton("BtnNo", panel, S::BtnNoPosition, S::BtnNo, elements.btnNoTMP);
    elements.btnYes = MakeButton("BtnYes", panel, S::BtnYesPosition, S::BtnYes, elements.btnYesTMP);
    elements.btnOK = MakeButton("BtnOK", panel, S::BtnOKPosition, S::BtnOK, elements.btnOKTMP);
    elements.btnNoTMP->SetText("NO");
    elements.btnYesTMP->SetText("YES");
    elements.btnOKTMP->SetText("OK");
    screen->SetElements(elements);
    return screen;
}

} // namespace

GUIBase* ScreenTemplates::Build(int index, GameObject& root, const ScreenTemplateContext& context) {
    switch (index) {
    case GUIName::UILoadingHandler:
        return BuildLoading(root);
    case GUIName::UILoading_SoftHandler:
        return BuildLoadingSoft(root);
    case GUIName::UIPopupDialogHandler:
        return BuildPopupDialog(root, context);
    case GUIName::UIHomeHandler:
        return MakeScreen<UIHome>(root, index);
    case GUIName::UIGamePlayHandler:
        return InLevelScreenTemplates::BuildGamePlay(root, context);
    case GUIName::UIGameWinHandler:
        return InLevelScreenTemplates::BuildGameWin(root, context);
    case GUIName::UIPopupReviveHandler:
        return InLevelScreenTemplates::BuildPopupRevive(root, context);
    case GUIName::UIPauseHandler:
        return MakeScreen<UIPause>(root, index);
    case GUIName::UISettingsHandler:
        return MakeScreen<UISettings>(root, index);
    case GUIName::UIChestHandler:
        return MakeScreen<UIChest>(root, index);
    case GUIName::UIChestRewardHandler:
        return MakeScreen<UIChestReward>(root, index);
    case GUIName::UIShopHandler:
        return MakeScreen<UIShop>(root, index);
    case GUIName::UIShop_RewardHandler:
        return MakeScreen<UIShop_Reward>(root, index);
    case GUIName::UIHelp_GetHelpHandler:
        return InLevelScreenTemplates::BuildHelpGetHelp(root, context);
    case GUIName::UITutorialHandler:
        return MakeScreen<UITutorial>(root, index);
    case GUIName::UIReward_GeneralHandler:
        return MakeScreen<UIReward_General>(root, index);
    default:
        Platform::Log::Error("[ScreenTemplates] no screen at index " + std::to_string(index));
        return nullptr;
    }
}

std::string ScreenTemplates::TemplateKey(int index) {
    if (index < 0 || index >= GUIName::Count) {
        return {};
    }
    return ScreenSettings::Screens[static_cast<std::size_t>(index)].templateKey;
}

void ScreenTemplates::RegisterAll(const ScreenTemplateContext& context) {
    for (int index = 0; index < GUIName::Count; ++index) {
        Platform::Templates::Register(TemplateKey(index),
                                      [index, context](GameObject& root) { Build(index, root, context); });
    }
}

void ScreenTemplates::UnregisterAll() {
    for (int index = 0; index < GUIName::Count; ++index) {
        Platform::Templates::Unregister(TemplateKey(index));
    }
}
