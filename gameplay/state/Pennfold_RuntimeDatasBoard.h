#pragma once

#include <memory>

#include "foundation/singleton/SceneSingleton.h"

namespace Pennfold::ModuleLevel {
class LevelModelRuntimeData;
}

namespace Pennfold::Gameplay {

// A scene holder of the level data asset, reachable while the gameplay scene is loaded. It has
// no behaviour of its own.
class Pennfold_RuntimeDatasBoard : public Tovrik::Singleton::SceneSingleton<Pennfold_RuntimeDatasBoard> {
public:
    const std::shared_ptr<ModuleLevel::LevelModelRuntimeData>& levelModelRuntimeData() const {
        return _levelModelRuntimeData;
    }
    void SetLevelModelRuntimeData(std::shared_ptr<ModuleLevel::LevelModelRuntimeData> value) {
        _levelModelRuntimeData = std::move(value);
    }

private:
    std::shared_ptr<ModuleLevel::LevelModelRuntimeData> _levelModelRuntimeData;
};

} // namespace Pennfold::Gameplay
