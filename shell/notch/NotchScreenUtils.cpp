/*
 * Answers safe-area questions from the screen's current values; nothing is cached, so a later call
 * follows a rotation or resize.
 */
#include "shell/notch/NotchScreenUtils.h"

#include "platform/core/Input.h"

namespace Velloc::Notch {

using Platform::Screen;

bool NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton screenOrientaton) {
    const Platform::SafeArea safe = Screen::GetSafeArea();
    if (screenOrientaton == NotchScreenOrientaton::Portrait) {
        // The comparison is strict: a safe area as tall as the screen counts as no notch.
        return safe.height < static_cast<float>(Screen::Height());
    }
    return safe.width < static_cast<float>(Screen::Width());
}

Platform::Vector2 NotchScreenUtils::GetAreaSafe() {
    const Platform::SafeArea safe = Screen::GetSafeArea();
    return {safe.width, safe.height};
}

} // namespace Velloc::Notch
