#pragma once

namespace Platform {

// Shapes of a tween's progress from 0 to 1. In* start slowly, Out* end slowly, InOut* do both;
// Back overshoots a little, Elastic springs around the end.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased progress for a linear progress t in [0, 1]; 0 maps to 0 and 1 to 1 for every shape.
float ApplyEase(Ease ease, float t);

} // namespace Platform
