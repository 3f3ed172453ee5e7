#pragma once

#include "shell/screens/ScreenTemplates.h"

namespace Platform {
class GameObject;
}

// The tutorial overlay's template. Its parts, bottom to top: "EmptySpace" (the full-screen area
// a closable step is closed by), "HighLightBG" (the dark background that holds the copy of the
// highlighted object), "Zoom" (the ring), "Hand" and "Text" (the text box with its label).
namespace TutorialScreenTemplate {

Velloc::GUI::GUIBase* Build(Platform::GameObject& root, const ScreenTemplateContext& context);

} // namespace TutorialScreenTemplate
