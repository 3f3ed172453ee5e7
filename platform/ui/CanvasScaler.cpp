/*
 * Computes how many screen pixels one canvas unit covers, from the screen size, the reference
 * resolution and the match mode.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace Platform {

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(value.x > 0) || !(value.y > 0)) {
        Log::Warning("[CanvasScaler] SetReferenceResolution: ignored a non-positive size");
        return;
    }
    _referenceResolution = value;
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (!(screenWidth > 0) || !(screenHeight > 0)) {
        return 1; // no screen yet (a minimised window): keep the canvas at its reference size
    }
    const float byWidth = screenWidth / _referenceResolution.x;
    const float byHeight = screenHeight / _referenceResolution.y;
    if (_matchMode == ScreenMatchMode::Expand) {
        return std::min(byWidth, byHeight);
    }
    // Blending logarithms gives a geometric mean: ratios 2 and 0.5 at match 0.5 give exp2(0) = 1,
    // where a plain average would give 1.25.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), _matchWidthOrHeight));
}

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

} // namespace Platform
