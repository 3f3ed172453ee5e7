/*
 * Builds the tutorial overlay: a full-screen tap catcher with the dim, the ring, the hand and the
 * text box above it. UITutorial receives them all through Elements, with the four visible parts
 * switched off until a step needs them.
 */
#include "shell/screens/TutorialScreenTemplate.h"

#include "platform/core/GameObject.h"
#include "shell/GUIName.h"
#include "shell/screens/TemplateBuilding.h"
#include "shell/screens/TutorialScreenSettings.h"
#include "shell/screens/UITutorial.h"

namespace TutorialScreenTemplate {

Velloc::GUI::GUIBase* Build(Platform::GameObject& root, const ScreenTemplateContext& context) {
    namespace S = TutorialScreenSettings;
    using namespace TemplateBuilding;
    auto* screen = MakeScreen<UITutorial>(root, GUIName::UITutorialHandler);
    screen->SetAudioRuntimeData(context.audioRuntimeData);
    UITutorial::Elements elements;
    // MakeScreen has just added the canvas and its scaler to the root, so these lookups must come
    // after it; the canvas is dereferenced two lines on.
    elements.canvas = root.GetComponent<Platform::Canvas>();
    elements.canvasScaler = root.GetComponent<Platform::CanvasScaler>();
    elements.canvasRect = &elements.canvas->GetRectTransform();

    // Invisible, but it takes the taps that close a step.
    Platform::RectTransform* emptySpace = Stretch("EmptySpace", root);
    // Paint is used because Picture would turn raycasts off. The parts created after this one lie
    // above it and let taps through, so the taps still arrive here.
    elements.emptySpace = Paint(emptySpace, Platform::Color::Clear());
    elements.btnEmptySpace = emptySpace->GetGameObject().AddComponent<Platform::Button>();

    elements.highLightBG = Stretch("HighLightBG", root);
    Paint(elements.highLightBG, S::Dim)->SetRaycastTarget(false);

    elements.zoomRect = Rect("Zoom", root, {0, 0}, S::ZoomSize);
    Picture(elements.zoomRect, S::ZoomArt);

    elements.handGobj = Rect("Hand", root, {0, 0}, S::HandSize);
    // Rect has set anchors and pivot to the centre; moving only the pivot afterwards makes the
    // hand's position that of its fingertip, 0.38 x 170 = 64.6 units from the picture's left edge.
    elements.handGobj->SetPivot(S::HandPivot);
    Picture(elements.handGobj, S::HandArt);

    elements.textRect = Rect("Text", root, S::TextPosition, S::TextSize);
    Picture(elements.textRect, S::TextArt, ScreenSettings::Palette::Panel);
    elements.tmpTutorial =
        Label(Rect("Label", elements.textRect->GetGameObject(), {0, 0}, S::TextLabelSize), S::TextFontSize);
    elements.tmpTutorial->SetColor(ScreenSettings::Palette::Ink);
    // The texts are shown as written: "<Undo>" is a word, not markup.
    elements.tmpTutorial->SetRichTextEnabled(false);

    // EmptySpace is not in this list and stays active.
    for (Platform::RectTransform* part :
         {elements.highLightBG, elements.zoomRect, elements.handGobj, elements.textRect}) {
        part->GetGameObject().SetActive(false);
    }
    screen->SetElements(elements);
    return screen;
}

} // namespace TutorialScreenTemplate
