#include "platform/core/Random.h"

namespace Platform {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Rejection keeps every value equally likely (the standard distributions differ between
    // libraries, which would break seeded replays).
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw;
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    // 24 bits: every float of the form k / (2^24 - 1), both ends included.
    std::uint32_t bits = static_cast<std::uint32_t>(Engine()()) >> 8;
    return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
}

} // namespace Platform
