#pragma once

#include <cstdint>

#include "foundation/grid/AdvancedMatrixFlags.h"

namespace Tovrik::AdvancedMatrix {

// Movement and facing directions on the grid, combinable as masks. Bit 1 is unused on purpose:
// the values are stored in level data and item templates.
enum class AdvancedMatrixDirection : std::int32_t {
    None = 0,
    All = -1,
    TopToBottom = 2,   // towards lower y
    BottomToTop = 4,   // towards higher y
    LeftToRight = 8,   // towards higher x
    RightToLeft = 16,  // towards lower x
    TopLeftToCenter = 32,
    CenterToTopLeft = 64,
    TopRightToCenter = 128,
    CenterToTopRight = 256,
    BotLeftToCenter = 512,
    CenterToBotLeft = 1024,
    BotRightToCenter = 2048,
    CenterToBotRight = 4096,
    Forward = 8192,    // towards higher z
    Backward = 16384,  // towards lower z
};

template <>
struct EnableFlagOperators<AdvancedMatrixDirection> : std::true_type {};

} // namespace Tovrik::AdvancedMatrix
