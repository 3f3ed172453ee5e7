#pragma once

#include <memory>
#include <string>

#include "gameplay/state/GameControllerRuntimeData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Pennfold::Gameplay {

// The in-level clock's text, "mm:ss", following the remaining time while enabled.
class UIGamePlay_RemainTime : public Platform::CloneableComponent<UIGamePlay_RemainTime> {
public:
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> data) {
        _gameControllerRuntimeData = std::move(data);
    }
    void SetTmpCurGameTime(Platform::Text* label) { _tmpCurGameTime = Platform::Ref<Platform::Text>(label); }

    // Seconds taken to the nearest millisecond, shown as two-digit minutes within the hour and
    // two-digit whole seconds: 65.7 gives "01:05", 3605 gives "00:05"; a negative time shows its
    // absolute value. A value that is not a number shows "00:00".
    static std::string FormatRemainTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    void OnRemainGameTimeChanged(float seconds);

    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    Platform::Ref<Platform::Text> _tmpCurGameTime;
};

} // namespace Pennfold::Gameplay
