#pragma once

#include <cstdint>
#include <random>

namespace Platform {

// The game's random numbers: one seedable generator (Mersenne twister, so a seed gives the same
// sequence with every compiler and library).
class Random {
public:
    static void InitState(std::uint32_t seed) { Engine().seed(seed); }
    // minInclusive <= n < maxExclusive; minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // min <= x <= max (the bounds in either order).
    static float Range(float minInclusive, float maxInclusive);
    // 0 <= x <= 1.
    static float Value();

private:
    static std::mt19937& Engine();
};

} // namespace Platform
