#include "shell/screens/SettingsScreenTemplate.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GUIName.h"
#include "shell/ScreenSettings.h"
#include "shell/screens/TemplateBuilding.h"
#include "shell/screens/UISettings.h"
#include "shell/screens/UIToggleView.h"

namespace SettingsScreenTemplate {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;
using TemplateBuilding::Label;
using TemplateBuilding::Paint;
using TemplateBuilding::Rect;
using TemplateBuilding::Stretch;

// The popup's layout: the title, one row per switch (its name on the left, the switch on the
// right), the restore button below them and the close button in the panel's top right corner.
namespace Layout {
namespace P = ScreenSettings::Palette;
constexpr Vector2 PanelSize{860, 1100};
constexpr Vector2 TitlePosition{0, 430};
constexpr Vector2 TitleSize{640, 110};
constexpr float TitleFontSize = 64;
constexpr Vector2 ClosePosition{360, 480};
constexpr Vector2 CloseSize{110, 110};
constexpr Color Close = P::Red;
constexpr float RowTop = 230;
constexpr float RowSpacing = 170;
constexpr float NameX = -140;
constexpr Vector2 NameSize{420, 100};
constexpr float NameFontSize = 52;
constexpr float SwitchX = 230;
constexpr Vector2 TrackSize{220, 100};
constexpr Color Track{0.82f, 0.78f, 0.7f, 1};
constexpr Vector2 DotSize{100, 100};
constexpr Color DotOn = P::Green;
constexpr Color DotOff = P::Grey;
constexpr Vector2 RestorePosition{0, -330};
constexpr Vector2 RestoreSize{600, 120};
constexpr Color Restore = P::Blue;
constexpr float ButtonFontSize = 44;
} // namespace Layout

// One row: the setting's name and its switch, a track the dot slides along (the pictures let
// taps through to the track, which takes them). The dot starts at
// the left end; the screen puts it where the setting stands when it shows.
UIToggleView* SwitchRow(const std::string& name, const std::string& caption, GameObject& panel, float y) {
    namespace L = Layout;
    Platform::Text* label = Label(Rect(name + "Label", panel, {L::NameX, y}, L::NameSize), L::NameFontSize, caption);
    label->SetColor(L::P::Ink);
    label->SetAlignment(Platform::TextAlignment::Left);

    RectTransform* track = Rect(name, panel, {L::SwitchX, y}, L::TrackSize);
    TemplateBuilding::Picture(track, L::P::ButtonArt, L::Track)->SetRaycastTarget(true);
    GameObject& trackObject = track->GetGameObject();
    auto* toggle = trackObject.AddComponent<Platform::Toggle>();
    RectTransform* dot = Rect("Dot", trackObject, {0, 0}, L::DotSize);
    dot->SetAnchors({0, 0.5f}, {0, 0.5f});
    dot->SetPivot({0, 0.5f});
    dot->SetAnchoredPosition({0, 0});
    Platform::Image* on =
        TemplateBuilding::Picture(Stretch("DotOn", dot->GetGameObject()), L::P::SquareButtonArt, L::DotOn);
    Platform::Image* off =
        TemplateBuilding::Picture(Stretch("DotOff", dot->GetGameObject()), L::P::SquareButtonArt, L::DotOff);

    auto* view = trackObject.AddComponent<UIToggleView>();
    view->SetElements({toggle, dot, &on->GetGameObject(), &off->GetGameObject()});
    return view;
}

} // namespace

Velloc::GUI::GUIBase* Build(GameObject& root, const ScreenTemplateContext& context) {
    namespace L = Layout;
    auto* screen = TemplateBuilding::MakeScreen<UISettings>(root, GUIName::UISettingsHandler);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    screen->SetVibrationsRuntimeData(context.vibrationsRuntimeData);
    // The dim catches every tap, so none reaches the home screen below the popup.
    Paint(Stretch("Dim", root), L::P::Dim)->SetRaycastTarget(true);
    RectTransform* panelRect = Rect("Panel", root, {0, 0}, L::PanelSize);
    TemplateBuilding::PanelFace(panelRect);
    GameObject& panel = panelRect->GetGameObject();
    Label(Rect("Title", panel, L::TitlePosition, L::TitleSize), L::TitleFontSize, "SETTINGS")->SetColor(L::P::Ink);

    UISettings::Elements elements;
    elements.toggleMusic = SwitchRow("ToggleMusic", "MUSIC", panel, L::RowTop);
    elements.toggleSFX = SwitchRow("ToggleSFX", "SOUND", panel, L::RowTop - L::RowSpacing);
    elements.toggleVibration = SwitchRow("ToggleVibration", "VIBRATION", panel, L::RowTop - 2 * L::RowSpacing);
    elements.btnRestore = TemplateBuilding::CaptionedButton("BtnRestore", panel, L::RestorePosition, L::RestoreSize,
                                                            L::ButtonFontSize, L::Restore, "RESTORE PURCHASES");
    elements.btnClose = TemplateBuilding::CaptionedButton("BtnClose", panel, L::ClosePosition, L::CloseSize,
                                                          L::ButtonFontSize, L::Close, "X");
    screen->SetElements(elements);
    return screen;
}

} // namespace SettingsScreenTemplate
