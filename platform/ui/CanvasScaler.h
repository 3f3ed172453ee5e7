#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// Scales a screen-space canvas with the screen: the canvas is laid out at the reference
// resolution and scaled so that its width, its height, or a blend of both (in log space) fills
// the screen. Match 0 follows the width, 1 the height.
class CanvasScaler : public CloneableComponent<CanvasScaler> {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080, 2340};

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // Non-positive sizes are refused (kept as before): they would make the scale infinite.
    void SetReferenceResolution(Vector2 value);
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { _matchWidthOrHeight = Clamp01(value); }

    // The factor for a screen of that size in pixels.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
    // The factor for the current Screen.
    float ScaleFactor() const;

private:
    Vector2 _referenceResolution = DefaultReferenceResolution;
    float _matchWidthOrHeight = 0;
};

} // namespace Platform
