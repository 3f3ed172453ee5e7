#pragma once

#include "shell/screens/ScreenTemplates.h"

namespace Platform {
class GameObject;
}
// The templates of the four screens of a running level. Object names are the layout's paths
// ("Panel/BtnReplay"), which the tutorials and tests find them by. Each returns the screen
// component.
namespace InLevelScreenTemplates {

Velloc::GUI::GUIBase* BuildGamePlay(Platform::GameObject& root, const ScreenTemplateContext& context);
Velloc::GUI::GUIBase* BuildGameWin(Platform::GameObject& root, const ScreenTemplateContext& context);
Velloc::GUI::GUIBase* BuildPopupRevive(Platform::GameObject& root, const ScreenTemplateContext& context);
Velloc::GUI::GUIBase* BuildHelpGetHelp(Platform::GameObject& root, const ScreenTemplateContext& context);

} // namespace InLevelScreenTemplates
