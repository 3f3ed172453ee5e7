#pragma once

#include <memory>

#include "debug/BuildNumberConfig.h"
#include "debug/DebugRuntimeData.h"
#include "debug/DebugToolSettings.h"

namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}
namespace Pennfold::ModuleLevel {
class LevelModelRuntimeData;
}

namespace Tovrik::ModuleGMTool2 {

// What the debug tool's scene pieces share for the run: its settings, the hide-the-main-interface
// switch, the build number, and the game's data assets its buttons act on.
struct DebugToolAssets {
    DebugToolSettings settings;
    std::shared_ptr<Tovrik::DebugTool::DebugRuntimeData> debugRuntimeData =
        std::make_shared<Tovrik::DebugTool::DebugRuntimeData>();
    std::shared_ptr<Tovrik::GMTool2::BuildNumberConfig> buildNumberConfig =
        std::make_shared<Tovrik::GMTool2::BuildNumberConfig>();
    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> currencyRuntimeData;
    std::shared_ptr<Pennfold::ModuleLevel::LevelModelRuntimeData> levelModelRuntimeData;

    // The shipped settings and build number, with the given data assets.
    static std::shared_ptr<DebugToolAssets>
    Load(std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> currencyRuntimeData,
         std::shared_ptr<Pennfold::ModuleLevel::LevelModelRuntimeData> levelModelRuntimeData);
};

} // namespace Tovrik::ModuleGMTool2
