/*
 * Builds the bundle shared by the debug tool's scene pieces from the loaded settings and the game
 * data handed in.
 */
#include "debug/scene/DebugToolAssets.h"

namespace Tovrik::ModuleGMTool2 {

std::shared_ptr<DebugToolAssets>
DebugToolAssets::Load(std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> currencyRuntimeData,
                      std::shared_ptr<Pennfold::ModuleLevel::LevelModelRuntimeData> levelModelRuntimeData) {
    auto assets = std::make_shared<DebugToolAssets>();
    assets->settings = DebugToolSettings::Load();
    // Needs the settings loaded above; the config itself already exists through its member
    // initialiser.
    assets->buildNumberConfig->SetBuildNumber(assets->settings.buildNumber);
    assets->currencyRuntimeData = std::move(currencyRuntimeData);
    assets->levelModelRuntimeData = std::move(levelModelRuntimeData);
    return assets;
}

} // namespace Tovrik::ModuleGMTool2
