#pragma once

#include <cstdint>

#include "foundation/grid/AdvancedMatrixFlags.h"

namespace Tovrik::AdvancedMatrix {

// Neighbours of a cell within its layer, as a mask for the neighbour queries. Bit 1 is unused.
enum class AdvancedMatrixPosition : std::int32_t {
    None = 0,
    All = -1,
    Up = 2,             // (x, y+1)
    Down = 4,           // (x, y-1)
    Left = 8,           // (x-1, y)
    Right = 16,         // (x+1, y)
    TopLeft = 32,       // (x-1, y+1)
    TopRight = 64,      // (x+1, y+1)
    BottomLeft = 128,   // (x-1, y-1)
    BottomRight = 256,  // (x+1, y-1)
    Center = 512,       // the cell itself
};

template <>
struct EnableFlagOperators<AdvancedMatrixPosition> : std::true_type {};

} // namespace Tovrik::AdvancedMatrix
