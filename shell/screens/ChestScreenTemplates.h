#pragma once

#include "foundation/gui/GUIBase.h"
#include "shell/screens/ScreenTemplates.h"

namespace Platform {
class GameObject;
}

// The templates of the chest progress screen, the chest reward screen and one reward item.
namespace ChestScreenTemplates {

Velloc::GUI::GUIBase* BuildChest(Platform::GameObject& root, const ScreenTemplateContext& context);
Velloc::GUI::GUIBase* BuildChestReward(Platform::GameObject& root, const ScreenTemplateContext& context);
// Registers the reward item's template (ChestScreenSettings::ItemRewardTemplate).
void RegisterItemTemplate();

} // namespace ChestScreenTemplates
