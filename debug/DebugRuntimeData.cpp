/*
 * Holds a switch and tells its listeners when it flips.
 */
#include "debug/DebugRuntimeData.h"

#include <fmt/format.h>

#include "foundation/log/LogV2.h"

namespace Tovrik::DebugTool {

void DebugRuntimeData::SetIsDisableMainUI(bool value) {
    LogV2::General::Log(fmt::format("SetIsDisableMainUI:{0}", value ? "True" : "False"));
    if (value == _isDisableMainUI) {
        return;
    }
    // Stored before the event, so listeners that read the switch see the new value.
    _isDisableMainUI = value;
    OnIsDisableMainUIChanged.Invoke(value);
}

} // namespace Tovrik::DebugTool
