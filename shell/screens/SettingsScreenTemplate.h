#pragma once

#include "shell/screens/ScreenTemplates.h"

namespace Platform {
class GameObject;
}

// The settings popup's template: a panel with the title, the music, sound and vibration switches
// ("Panel/ToggleMusic", "Panel/ToggleSFX", "Panel/ToggleVibration"), the restore button
// ("Panel/BtnRestore") and the close button ("Panel/BtnClose"). Returns the screen component.
namespace SettingsScreenTemplate {

Velloc::GUI::GUIBase* Build(Platform::GameObject& root, const ScreenTemplateContext& context);

} // namespace SettingsScreenTemplate
