#pragma once

#include <memory>
#include <string>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"

namespace Platform {
class GameObject;
}
namespace Pennfold::Gameplay {
class GameControllerRuntimeData;
}
namespace Pennfold::ModuleHelp {
class HelpModelRuntimeData;
}
namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}
namespace Pennfold::ModuleAnalytic {
class AnalyticHelperRuntimeData;
}
namespace Pennfold::ModuleShop {
class ShopModelRuntimeData;
}
namespace Pennfold::ModuleTutorial {
class TutorialRuntimeData;
}
namespace Pennfold::ModuleVibrations {
class VibrationsRuntimeData;
}
namespace Tovrik::ModuleGMTool2 {
struct DebugToolAssets;
}

// What the screen templates reference outside themselves. Assets left empty stay empty in the
// screens, which then show without what they would read there; the running level's state falls
// back to its shared asset.
struct ScreenTemplateContext {
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> audioRuntimeData;
    std::shared_ptr<Pennfold::Gameplay::GameControllerRuntimeData> gameControllerRuntimeData;
    std::shared_ptr<Pennfold::ModuleHelp::HelpModelRuntimeData> helpModelRuntimeData;
    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> currencyRuntimeData;
    std::shared_ptr<Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData> analyticHelperRuntimeData;
    std::shared_ptr<Pennfold::ModuleTutorial::TutorialRuntimeData> tutorialRuntimeData;
    std::shared_ptr<Pennfold::ModuleVibrations::VibrationsRuntimeData> vibrationsRuntimeData;
    std::shared_ptr<Pennfold::ModuleShop::ShopModelRuntimeData> shopModelRuntimeData;
    // The debug tool's pieces on the home and in-level screens; none: the screens go without.
    std::shared_ptr<Tovrik::ModuleGMTool2::DebugToolAssets> debugTool;
};

// The builders of the sixteen screen templates, one per GUIName index, registered with the
// template registry under the keys of ScreenSettings::Screens. Each template's root carries the
// screen's canvas (with the screen table's sorting order), its canvas scaler and its screen
// component. Screens whose own layout is not built yet get exactly that and nothing more.
class ScreenTemplates {
public:
    // Fills root with the screen at index and returns its screen component; null (logged) for
    // an index outside the table.
    static Velloc::GUI::GUIBase* Build(int index, Platform::GameObject& root,
                                       const ScreenTemplateContext& context = {});
    static void RegisterAll(const ScreenTemplateContext& context = {});
    static void UnregisterAll();
    static std::string TemplateKey(int index);
};
