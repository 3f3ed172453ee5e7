/*
 * Mirrors the hide flag of the shared runtime data onto this component's own object: a
 * subscription delivers later changes, and one direct read in Awake sets the starting state.
 */
#include "debug/DebugUI_SetActive.h"

#include "platform/core/GameObject.h"

namespace Tovrik::DebugTool {

void DebugUI_SetActive::Awake() {
    if (!_debugRuntimeData) {
        return;
    }
    // Zero means not subscribed; a repeated Awake drops its old handler first.
    if (_subscription != 0) {
        _debugRuntimeData->OnIsDisableMainUIChanged.Remove(_subscription);
    }
    _subscription = _debugRuntimeData->OnIsDisableMainUIChanged.Add(this, [this](bool value) { Apply(value); });
    Apply(_debugRuntimeData->isDisableMainUI());
}

void DebugUI_SetActive::OnDestroy() {
    if (_debugRuntimeData && _subscription != 0) {
        _debugRuntimeData->OnIsDisableMainUIChanged.Remove(_subscription);
    }
    _subscription = 0;
}

void DebugUI_SetActive::Apply(bool isDisableMainUI) { GetGameObject().SetActive(!isDisableMainUI); }

} // namespace Tovrik::DebugTool
