/*
 * Stores keys sorted by time, no two at the same time, and interpolates between neighbours. The
 * constructor and the factory functions all go through AddKey, which keeps that order; Evaluate
 * depends on it for its binary search and for a segment span that is not 0.
 */
#include "platform/motion/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    float span = endTime - startTime;
    // Equal times would divide by zero here. AddKey then lets the second key replace the first, so
    // the curve reads endValue everywhere.
    float slope = span == 0.0f ? 0.0f : (endValue - startValue) / span;
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue, 0, 0}, {endTime, endValue, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return AnimationCurve({{startTime, value, 0, 0}, {endTime, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) {
        return; // a key at no real time cannot be placed
    }
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                               [](const Keyframe& existing, float time) { return existing.time < time; });
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
    } else {
        _keys.insert(at, key);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Settling both ends and NaN first leaves a time strictly between two keys, so next - 1 and
    // next both exist below.
    if (time <= _keys.front().time || std::isnan(time)) {
        return _keys.front().value;
    }
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // First key strictly after time; the segment is [next - 1, next].
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // An infinite tangent marks a step: hold the left value until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    // Tangents are slopes over time while s runs from 0 to 1, hence the factor span. Going from 0
    // to 10 with flat tangents, s = 0.25 gives h01 = 0.15625 and the value 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Platform
