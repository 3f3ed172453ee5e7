#pragma once

#include <memory>
#include <vector>

#include "gameplay/state/GameControllerRuntimeData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Pennfold::Gameplay {

// The in-level level name ("Level 3-1") and one marker per sub-level reached. It follows the
// shared state only while enabled and catches up from the current values when enabled again.
class UIGamePlay_LevelBoard : public Platform::CloneableComponent<UIGamePlay_LevelBoard> {
public:
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> data) {
        _gameControllerRuntimeData = std::move(data);
    }
    void SetLevelTMP(Platform::Text* label) { _levelTMP = Platform::Ref<Platform::Text>(label); }
    // The sub-level markers, in order.
    void SetLevelNodes(const std::vector<Platform::GameObject*>& nodes);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    void OnLevelNameChanged(const std::string& levelName);
    // Markers before position subNumber are shown, the rest hidden.
    void OnLevelSubNumberChanged(int subNumber);

    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    Platform::Ref<Platform::Text> _levelTMP;
    std::vector<Platform::Ref<Platform::GameObject>> _levelNodes;
};

} // namespace Pennfold::Gameplay
