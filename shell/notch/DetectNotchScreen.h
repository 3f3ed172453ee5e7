#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "shell/notch/NotchScreenOrientaton.h"

namespace Velloc::Notch {

// Fits its object's rectangle to the safe area once, when it starts. Meant for a rectangle that
// stretches over its parent (anchors 0 to 1, no size delta) and holds the content to keep clear:
// a top bar anchored to its top, say.
//
// Portrait: with a = offset.y + a quarter of the height the safe area lacks (wherever that lies),
// the rectangle's anchored y becomes -0.375 a and its height delta -1.25 a, so its top edge comes
// down by a and its bottom edge goes up by a / 4. Landscape: with b = half the width it lacks, the
// anchored x becomes 0 and the width delta -2 b, an even margin of b on both sides. The other axis
// keeps its values. Later changes of the safe area (a rotation, a resized window) are not followed.
class DetectNotchScreen : public Platform::CloneableComponent<DetectNotchScreen> {
public:
    // Raised after a component has fitted its rectangle, for whatever lays out relative to it.
    static inline Platform::Event<> OnSizeChanged;

    NotchScreenOrientaton GameOrientation = NotchScreenOrientaton::Portrait;
    // Only y is used: an extra inset in portrait.
    Platform::Vector3 offset{0, 0, 0};

    // False until the start step ran, with or without a rectangle to fit.
    bool isInitialized() const { return _isInitialized; }

    void Start() override;

private:
    bool _isInitialized = false;
};

} // namespace Velloc::Notch
