#pragma once

#include <vector>

namespace Platform {

// One key of a curve: the value at a time and the slopes arriving at and leaving it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A value over time through keys joined by cubic Hermite segments. Before the first key the
// value is the first key's, after the last key the last key's; an empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    // Flat at both ends (tangents 0), so the value eases in and out.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);
    // The same value from startTime to endTime.
    static AnimationCurve Constant(float startTime, float endTime, float value);

    float Evaluate(float time) const;

    // Keeps the keys ordered by time; a key at the time of an existing one replaces it.
    void AddKey(Keyframe key);
    void AddKey(float time, float value) { AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int KeyCount() const { return static_cast<int>(_keys.size()); }
    // Times of the first and last keys (0 for an empty curve).
    float FirstKeyTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float LastKeyTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
};

} // namespace Platform
