/*
 * Turns linear progress into eased progress with one formula per shape. ApplyEase settles both
 * ends before the switch, so rounding in a formula never shows there. The remaining Back and
 * Elastic shapes are mirrored or halved from the two helpers.
 */
#include "platform/motion/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace Platform {

namespace {

constexpr float BackOvershoot = 1.70158f;
constexpr float ElasticPeriod = 0.3f;

// Negative while t is below 1.70158 / 2.70158, about 0.63: t = 0.5 gives about -0.088, and t = 1
// gives 1.
float InBack(float t) { return t * t * ((BackOvershoot + 1) * t - BackOvershoot); }

float OutElastic(float t) {
    // At 1 the formula below would give about 1.0005, so the ends are returned exactly.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    // A quarter period makes the sine start at -1, which cancels the + 1 and lets the curve leave
    // from 0.
    float shift = ElasticPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * (2 * Pi) / ElasticPeriod) + 1;
}

} // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
        float u = 1 - t;
        return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
    }
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(t * Pi)) / 2;
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        // Mirrored in time and value, so the dip below 0 becomes an overshoot past 1: t = 0.5
        // gives about 1.088.
        return 1 - InBack(1 - t);
    case Ease::InOutBack:
        return t < 0.5f ? InBack(2 * t) / 2 : 1 - InBack(2 - 2 * t) / 2;
    case Ease::InElastic:
        return 1 - OutElastic(1 - t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return t < 0.5f ? (1 - OutElastic(1 - 2 * t)) / 2 : (1 + OutElastic(2 * t - 1)) / 2;
    }
    return t;
}

} // namespace Platform
