#pragma once

namespace Ordal::MathExtensions {

// Percentages: value / 100 x percent, the division first, in the value's precision.
class Percent {
public:
    static float GetHundredPercent(float value, float percent) { return value / 100.0f * percent; }
    static double GetHundredPercent(double value, float percent) {
        return value / 100.0 * static_cast<double>(percent);
    }
};

} // namespace Ordal::MathExtensions
