#pragma once

#include "platform/core/Math.h"
#include "shell/notch/NotchScreenOrientaton.h"

namespace Velloc::Notch {

// Questions about the screen's safe area (the part no notch or rounded corner covers), in
// screen pixels as the platform reports them.
class NotchScreenUtils {
public:
    // Portrait: the safe area is less tall than the screen; landscape: less wide.
    static bool IsNotchScreen(NotchScreenOrientaton screenOrientaton);
    // The safe area's width and height.
    static Platform::Vector2 GetAreaSafe();
};

} // namespace Velloc::Notch
