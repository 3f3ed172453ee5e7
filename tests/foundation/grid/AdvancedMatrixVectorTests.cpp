/*
 * Pins down the values of the grid's coordinate type and of the flag enums used with it. The tests
 * need no grid: they compare steps, arithmetic, text, hashes and numeric flag values with
 * literals, so a renumbered flag or a flipped axis shows up here directly.
 */
#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "foundation/grid/AdvancedMatrixVector.h"
#include "tests/foundation/grid/GridTestSupport.h"

namespace GridTest {
namespace {

using Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
using Tovrik::AdvancedMatrix::AdvancedMatrixPosition;
using V = AdvancedMatrixVector;

TEST(AdvancedMatrixVector, ConstantsStepsAndArithmetic) {
    EXPECT_EQ(V::NotSet, V(-1, -1, -1));
    EXPECT_EQ(V::Zero, V());
    // Three different numbers, so a mix-up of axes can't pass unnoticed.
    const V v(3, 5, 1);
    EXPECT_EQ(v.column(), 3);
    EXPECT_EQ(v.row(), 5);
    EXPECT_EQ(v.layer(), 1);

    EXPECT_EQ(v.Left(), V(2, 5, 1));
    EXPECT_EQ(v.Right(), V(4, 5, 1));
    // Up raises the row, so row 0 is the bottom of the grid.
    EXPECT_EQ(v.Up(), V(3, 6, 1));
    EXPECT_EQ(v.Down(), V(3, 4, 1));
    EXPECT_EQ(v.TopLeft(), V(2, 6, 1));
    EXPECT_EQ(v.TopRight(), V(4, 6, 1));
    EXPECT_EQ(v.BottomLeft(), V(2, 4, 1));
    EXPECT_EQ(v.BottomRight(), V(4, 4, 1));
    EXPECT_EQ(v.Forward(), V(3, 5, 2));
    EXPECT_EQ(v.Backward(), V(3, 5, 0));

    EXPECT_EQ(v + V(1, -2, 3), V(4, 3, 4));
    // Results are not clamped: 1 - 3 gives layer -2.
    EXPECT_EQ(v - V(1, -2, 3), V(2, 7, -2));
    EXPECT_NE(v, V(3, 5, 2));
    // Extreme values wrap instead of overflowing.
    EXPECT_EQ(V(INT32_MAX, 0, 0).Right().x(), INT32_MIN);
}

TEST(AdvancedMatrixVector, TextAndHash) {
    EXPECT_EQ(V(3, 0, 1).ToString(), "(3,0,1)");
    EXPECT_EQ(V::NotSet.ToString(), "(-1,-1,-1)");

    // The layer is shifted by two bits before the XOR: 3 ^ 5 = 6, and 6 ^ 4 = 2.
    EXPECT_EQ(V(3, 5, 1).GetHashCode(), 3 ^ 5 ^ (1 << 2));
    // The constant is -4, the bit pattern of -1 shifted left by two. The two -1 terms cancel, so
    // the hash is -4.
    EXPECT_EQ(V::NotSet.GetHashCode(), -1 ^ -1 ^ static_cast<std::int32_t>(0xFFFFFFFCu));
    // The duplicate collapses, while the mirrored cell stays separate. Their hashes differ as
    // well, 15 and 5, thanks to the shifted layer.
    std::unordered_set<V> cells{V(1, 2, 3), V(1, 2, 3), V(3, 2, 1)};
    EXPECT_EQ(cells.size(), 2u);
}

// The sets are sums of single bits: 30 = 2+4+8+16 and 480 = 32+64+128+256. They don't overlap, so
// together they make 510, and the centre adds 512.
TEST(AdvancedMatrixVector, NeighbourSetValues) {
    EXPECT_EQ(static_cast<int>(V::mainPositions2D), 30);
    EXPECT_EQ(static_cast<int>(V::crossPositions2D), 480);
    EXPECT_EQ(static_cast<int>(V::allPositions2D), 510);
    EXPECT_EQ(static_cast<int>(V::allPositions2DWithCenter), 1022);
    EXPECT_EQ(static_cast<int>(AdvancedMatrixPosition::All), -1);
}

TEST(AdvancedMatrixVector, GetDirection180) {
    using D = AdvancedMatrixDirection;
    // Opposites are listed both ways round. Whatever has no single opposite gives None: All, a
    // combination of two directions, and the value 1.
    const std::pair<D, D> opposites[] = {
        {D::None, D::None},
        {D::All, D::None},
        {D::TopToBottom, D::BottomToTop},
        {D::BottomToTop, D::TopToBottom},
        {D::LeftToRight, D::RightToLeft},
        {D::RightToLeft, D::LeftToRight},
        {D::TopLeftToCenter, D::CenterToTopLeft},
        {D::CenterToTopLeft, D::TopLeftToCenter},
        {D::TopRightToCenter, D::CenterToTopRight},
        {D::CenterToTopRight, D::TopRightToCenter},
        {D::BotLeftToCenter, D::CenterToBotLeft},
        {D::CenterToBotLeft, D::BotLeftToCenter},
        {D::BotRightToCenter, D::CenterToBotRight},
        {D::CenterToBotRight, D::BotRightToCenter},
        {D::Forward, D::Backward},
        {D::Backward, D::Forward},
        {D::TopToBottom | D::LeftToRight, D::None},
        {static_cast<D>(1), D::None},
    };
    for (const auto& [direction, opposite] : opposites) {
        EXPECT_EQ(V::GetDirection180(direction), opposite) << static_cast<int>(direction);
    }
}

TEST(AdvancedMatrixDirection, MasksCombine) {
    using D = AdvancedMatrixDirection;
    const D mask = D::TopToBottom | D::LeftToRight;
    EXPECT_EQ(static_cast<int>(mask), 10);
    EXPECT_TRUE(HasAnyFlag(mask, D::LeftToRight));
    EXPECT_FALSE(HasAnyFlag(mask, D::RightToLeft));
    // The first argument is the value tested, the second the flags it must contain.
    EXPECT_TRUE(HasAllFlags(D::All, mask));
    EXPECT_EQ(D::LeftToRight & ~mask, D::None);  // the crossing test of fences and gates
    EXPECT_EQ(static_cast<int>(D::Forward), 8192);
    EXPECT_EQ(static_cast<int>(D::Backward), 16384);
}

} // namespace
} // namespace GridTest
