#pragma once

#include "platform/motion/Ease.h"
#include "platform/motion/Tween.h"

namespace Pennfold::Gameplay {

// How a template's tween runs: its length, delay and easing.
struct TweenSettings {
    double duration = 0.25;
    double delay = 0;
    Platform::Ease ease = Platform::Ease::OutBack;

    void ApplyTo(Platform::Tween& tween) const {
        tween.SetDelay(delay);
        tween.SetEase(ease);
    }
};

} // namespace Pennfold::Gameplay
