#pragma once

#include <cstdint>

namespace Ordal::MathExtensions {

// Parity of 32-bit integers.
class General {
public:
    // True when the lowest bit is clear, negative numbers included (-4 is even, -3 is not).
    static bool isEven(std::int32_t a) { return (static_cast<std::uint32_t>(a) & 1u) == 0; }
};

} // namespace Ordal::MathExtensions
