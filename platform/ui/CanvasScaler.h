#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

// How a canvas scaler fits the reference resolution to the screen.
enum class ScreenMatchMode {
    // Width, height, or a blend of both (in log space) fills the screen: match 0 follows the
    // width, 1 the height. A screen of another shape cuts off what lies beyond the other side.
    MatchWidthOrHeight,
    // The whole reference rectangle fits inside the screen at any shape: the canvas is the
    // reference size in one direction and larger in the other, so everything laid out within
    // the reference rectangle stays on the screen and edge-anchored parts follow the edges.
    Expand,
};

// Scales a screen-space canvas with the screen: the canvas is laid out at the reference
// resolution and scaled to the screen as its match mode says.
class CanvasScaler : public CloneableComponent<CanvasScaler> {
public:
    static constexpr Vector2 DefaultReferenceResolution{1080, 2340};

    ScreenMatchMode MatchMode() const { return _matchMode; }
    void SetMatchMode(ScreenMatchMode mode) { _matchMode = mode; }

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
    ScreenMatchMode _matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0;
};

} // namespace Platform
