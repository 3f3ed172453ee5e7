/*
 * Shrinks a rectangle by what the safe area lacks, in one pass at start, then tells listeners
 * through a static event shared by all instances.
 */
#include "shell/notch/DetectNotchScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"

namespace Velloc::Notch {

using Platform::Screen;
using Platform::Vector2;

void DetectNotchScreen::Start() {
    const Platform::SafeArea safe = Screen::GetSafeArea();
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    if (auto* rect = GetGameObject().GetComponent<Platform::RectTransform>()) {
        const Vector2 position = rect->AnchoredPosition();
        const Vector2 size = rect->SizeDelta();
        if (GameOrientation == NotchScreenOrientaton::Portrait) {
            // With a screen 2340 high, a safe area 2220 high and offset.y 0, a is 120 * 0.25 = 30,
            // which gives y -11.25 and height delta -37.5.
            const float a = offset.y + (height - safe.height) * 0.5f * 0.5f;
            rect->SetAnchoredPosition({position.x, -0.375f * a});
            rect->SetSizeDelta({size.x, -1.25f * a});
        } else {
            const float b = (width - safe.width) * 0.5f;
            rect->SetAnchoredPosition({0, position.y});
            rect->SetSizeDelta({-2 * b, size.y});
        }
        OnSizeChanged.Invoke();
    }
    _isInitialized = true;
}

} // namespace Velloc::Notch
