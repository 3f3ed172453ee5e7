#pragma once

#include "shell/screens/ScreenTemplates.h"

namespace Platform {
class GameObject;
}
namespace Velloc::GUI {
class GUIBase;
}

// The shop screen, its offer views, section headers and content holders, the two reward screens
// and their rows.
namespace ShopScreenTemplates {

// The offer views (by the catalogue's view keys), the header, content holder and row templates.
void RegisterParts(const ScreenTemplateContext& context);
void UnregisterParts();

Velloc::GUI::GUIBase* BuildShop(Platform::GameObject& root, const ScreenTemplateContext& context);
Velloc::GUI::GUIBase* BuildShopReward(Platform::GameObject& root, const ScreenTemplateContext& context);
Velloc::GUI::GUIBase* BuildRewardGeneral(Platform::GameObject& root, const ScreenTemplateContext& context);

// A coin icon with the coin amount beside it, following the coins while shown.
void PlaceCoinLabel(Platform::GameObject& parent, Platform::Vector2 position,
                    const ScreenTemplateContext& context);

} // namespace ShopScreenTemplates
