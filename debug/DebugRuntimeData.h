#pragma once

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "platform/core/Event.h"

namespace Tovrik::DebugTool {

// The hide-the-main-interface switch, a data asset for the run (never stored); off at start.
// Each piece of main interface that carries DebugUI_SetActive hides while it is on.
class DebugRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    bool isDisableMainUI() const { return _isDisableMainUI; }
    Platform::Event<bool> OnIsDisableMainUIChanged;

    // Logs "SetIsDisableMainUI:True" or ":False" on every call; stores and raises only a change.
    void SetIsDisableMainUI(bool value);

private:
    bool _isDisableMainUI = false;
};

} // namespace Tovrik::DebugTool
