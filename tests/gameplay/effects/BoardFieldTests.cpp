/*
 * Checks that the board's decoration follows the size of the map: ground under each cell and a
 * hedge around the outside. One BoardField is kept while maps of several sizes are built on the
 * same generator, and after each Refresh the sprites under the ground node are counted and
 * measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/effects/BoardField.h"
#include "platform/core/FrameLoop.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/gameplay/generator/MapGeneratorTestSupport.h"

namespace {

using namespace Pennfold::Gameplay;
using GeneratorTest::MapOf;

using BoardFieldTest = GeneratorTest::MapGeneratorTest;

// Positions (x, z) of the ground node's sprites of one name.
std::vector<std::pair<float, float>> Placed(Platform::GameObject& ground, const std::string& sprite) {
    // Sorted by x and then z, so the result does not depend on the order of the children.
    std::vector<std::pair<float, float>> at;
    for (Platform::SpriteRenderer* renderer : ground.GetComponentsInChildren<Platform::SpriteRenderer>()) {
        if (renderer->SpriteName() == sprite) {
            const Platform::Vector3 p = renderer->GetTransform().LocalPosition();
            at.emplace_back(p.x, p.z);
        }
    }
    std::sort(at.begin(), at.end());
    return at;
}

TEST_F(BoardFieldTest, EveryCellGetsGroundAndTheHedgeGoesRoundTheOutsideAgainForEachNewSize) {
    auto* field = ground->AddComponent<BoardField>();
    field->SetMapGenerator(generator);
    struct Case {
        int columns, rows;
    };
    // The sizes grow and then shrink, so pieces left over from the 5x4 board would spoil the
    // counts for 2x2.
    for (Case c : {Case{3, 2}, Case{5, 4}, Case{2, 2}}) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        Build(MapOf(c.columns, c.rows, 1, {}));
        field->Refresh();
        Platform::FrameLoop::Step(0.02); // the replaced hedge goes at the end of the frame
        EXPECT_EQ(field->columns(), c.columns);
        ASSERT_NE(generator->advancedMatrixGroundData(), nullptr);
        for (int y = 0; y < c.rows; ++y) {
            for (int x = 0; x < c.columns; ++x) {
                EXPECT_NE(generator->advancedMatrixGroundData()->GetItem(x, y, 0).Get(), nullptr) << x << "," << y;
            }
        }
        // One hedge piece along each outer cell edge, a corner piece at each corner, all just
        // outside the cells (which span -0.5 .. size - 0.5).
        const auto edges = Placed(*ground, BoardField::SpriteEdge);
        // One piece per outer cell edge gives 10 for 3x2, 18 for 5x4 and 8 for 2x2.
        EXPECT_EQ(edges.size(), static_cast<size_t>(2 * (c.columns + c.rows)));
        const float out = 0.5f + BoardField::EdgeDepth * 0.5f;
        for (auto [x, z] : edges) {
            // Each piece must lie on exactly one border line: a side or an end, but not both,
            // which would be a corner. For 3x2 the side lines are x = -out and x = 2 + out. The
            // comparison is exact, so BoardField has to arrive at the same float values.
            const bool side = x == -out || x == static_cast<float>(c.columns - 1) + out;
            const bool end = z == -out || z == static_cast<float>(c.rows - 1) + out;
            EXPECT_TRUE(side != end) << x << "," << z;
        }
        EXPECT_EQ(Placed(*ground, BoardField::SpriteCorner).size(), 4u);
    }
}

} // namespace
