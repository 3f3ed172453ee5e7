#pragma once

#include <memory>

#include "gameplay/manager/LevelModelRuntimeData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleLevel {

// A label showing the current level's number ("LEVEL 3"), or "NULL" without a current level. It
// follows the current level from its creation to its destruction.
class LevelUI_CurLevelTMP : public Platform::CloneableComponent<LevelUI_CurLevelTMP> {
public:
    void SetLevelModelRuntimeData(std::shared_ptr<LevelModelRuntimeData> data) {
        _levelModelRuntimeData = std::move(data);
    }
    void SetTmpLevel(Platform::Text* label) { _tmpLevel = Platform::Ref<Platform::Text>(label); }

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    void OnCurLevelModelChanged(LevelModel* levelModel);

    std::shared_ptr<LevelModelRuntimeData> _levelModelRuntimeData;
    Platform::Ref<Platform::Text> _tmpLevel;
};

} // namespace Pennfold::ModuleLevel
