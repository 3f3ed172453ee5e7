#pragma once

#include <memory>

#include "debug/DebugRuntimeData.h"
#include "platform/core/Component.h"

namespace Tovrik::DebugTool {

// Put on a piece of main interface: its object is shown exactly while the hide-the-main-interface
// switch is off. It stays subscribed while hidden, so the piece comes back when the switch is
// turned off again.
class DebugUI_SetActive : public Platform::Component {
public:
    void SetDebugRuntimeData(std::shared_ptr<DebugRuntimeData> value) { _debugRuntimeData = std::move(value); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool isDisableMainUI);

    std::shared_ptr<DebugRuntimeData> _debugRuntimeData;
    int _subscription = 0;
};

} // namespace Tovrik::DebugTool
