/*
 * Runs a grid's traversals to their end and compares the cells they hand out, in order, with
 * written-out lists. The table-driven tests build a fresh grid per case, ask it for a traversal
 * through the case's lambda and read it with Cells, while a log capture shows whether the start or
 * shape was refused. The later tests cover timing: a traversal holds no result when obtained, and
 * reads the grid's size and content as its cursor moves. The FilledGrid tests therefore change the
 * grid before or during a pass and check what the rest of the pass sees.
 */
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <ranges>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/foundation/grid/GridTestSupport.h"

namespace GridTest {
namespace {

using Tovrik::AdvancedMatrix::AdvancedMatrixTraversal;
using V = AdvancedMatrixVector;
using Traversal = AdvancedMatrixTraversal<TestItem*>;

// Checked at compile time: a traversal and the grid itself must both work as standard ranges,
// since the tests below loop over either one directly.
static_assert(std::ranges::input_range<Traversal>);
static_assert(std::ranges::input_range<ItemGrid>);

// One row of the order table. The traversal is stored as a function rather than a value because
// the grid it runs on is created later, inside the test body.
struct OrderCase {
    std::string name;
    V size;
    // Called after the test has given the grid its size. The lambda just obtains the traversal;
    // Cells is what runs it.
    std::function<Traversal(ItemGrid&)> traversal;
    // Order matters, as the list is compared element by element. An empty list means the pass must
    // end at once.
    std::vector<V> expected;
};

// Takes the list by value and rewrites the copy, so the caller's cells keep their own layer.
std::vector<V> Layer(std::vector<V> cells, int z) {
    for (V& cell : cells) {
        cell = V(cell.x(), cell.y(), z);
    }
    return cells;
}

// Turns the expected cells of layer 0 into those of a two-layer grid: the same sequence again with
// z = 1, so 6 cells become 12. This fixes the layer as the outermost loop of the whole-grid
// traversals, and it fits no other layer count.
std::vector<V> BothLayers(const std::vector<V>& layer0) {
    std::vector<V> cells = layer0;
    const std::vector<V> layer1 = Layer(layer0, 1);
    cells.insert(cells.end(), layer1.begin(), layer1.end());
    return cells;
}

// 2 columns, 3 rows, 2 layers: every axis has a different length, so swapping two loops of a
// traversal changes the result.
const V k2x3x2{2, 3, 2};
// Square with an odd side, the shape the diagonal traversals demand.
const V k3x3x1{3, 3, 1};

// The expected order for each case, written by hand so that it doesn't depend on the code under
// test. Column x runs left to right, row y runs from bottom to top. For example,
// SingleColumnTB_WithZ from (1,2,0) on the uneven grid visits both layers of row 2 before it steps
// down to row 1. Where a start has a non-zero layer, as in the 1x2x3 case with z = 1, each row
// begins again at that layer, not at 0.
std::vector<OrderCase> OrderCases() {
    return {
        // Whole-grid traversals on the uneven grid.
        {"GetEnumerator_2x3x2", k2x3x2, [](ItemGrid& g) { return g.GetEnumerator(); },
         BothLayers({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}})},
        {"Vertical_BTL_LR_2x3x2", k2x3x2, [](ItemGrid& g) { return g.Vertical_BTL_LR(); },
         BothLayers({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}})},
        {"Vertical_BTL_RL_2x3x2", k2x3x2, [](ItemGrid& g) { return g.Vertical_BTL_RL(); },
         BothLayers({{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}})},
        {"Horizontal_BTL_LR_2x3x2", k2x3x2, [](ItemGrid& g) { return g.Horizontal_BTL_LR(); },
         BothLayers({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}})},
        {"Horizontal_BTL_RL_2x3x2", k2x3x2, [](ItemGrid& g) { return g.Horizontal_BTL_RL(); },
         BothLayers({{1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, {0, 2, 0}})},
        {"NullOnly_empty_2x3x2", k2x3x2, [](ItemGrid& g) { return g.NullOnly(); },
         BothLayers({{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}})},
        {"NotNullOnly_empty_2x3x2", k2x3x2, [](ItemGrid& g) { return g.NotNullOnly(); }, {}},

        // Single lines on the uneven grid.
        {"SingleRowLR_2x3x2", k2x3x2, [](ItemGrid& g) { return g.SingleRowLR(0, 2, 1); }, {{0, 2, 1}, {1, 2, 1}}},
        {"SingleRowRL_2x3x2", k2x3x2, [](ItemGrid& g) { return g.SingleRowRL(1, 2, 1); }, {{1, 2, 1}, {0, 2, 1}}},
        {"SingleColumnBT_2x3x2", k2x3x2, [](ItemGrid& g) { return g.SingleColumnBT(1, 1, 1); },
         {{1, 1, 1}, {1, 2, 1}}},
        {"SingleColumnTB_2x3x2", k2x3x2, [](ItemGrid& g) { return g.SingleColumnTB(0, 2, 1); },
         {{0, 2, 1}, {0, 1, 1}, {0, 0, 1}}},
        {"SingleZForward_2x3x2", k2x3x2, [](ItemGrid& g) { return g.SingleZForward(0, 1, 0); },
         {{0, 1, 0}, {0, 1, 1}}},
        {"SingleZBackward_2x3x2", k2x3x2, [](ItemGrid& g) { return g.SingleZBackward(1, 2, 1); },
         {{1, 2, 1}, {1, 2, 0}}},
        {"SingleColumnTB_WithZ_2x3x2", k2x3x2, [](ItemGrid& g) { return g.SingleColumnTB_WithZ(1, 2, 0); },
         {{1, 2, 0}, {1, 2, 1}, {1, 1, 0}, {1, 1, 1}, {1, 0, 0}, {1, 0, 1}}},

        // The documented 3 x 3 x 1 examples.
        {"GetEnumerator_3x3x1", k3x3x1, [](ItemGrid& g) { return g.GetEnumerator(); },
         {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}},
        {"Horizontal_BTL_LR_3x3x1", k3x3x1, [](ItemGrid& g) { return g.Horizontal_BTL_LR(); },
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}}},
        {"Vertical_BTL_RL_3x3x1", k3x3x1, [](ItemGrid& g) { return g.Vertical_BTL_RL(); },
         {{2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},
        {"SingleColumnTB_3x3x1", k3x3x1, [](ItemGrid& g) { return g.SingleColumnTB(1, 2, 0); },
         {{1, 2, 0}, {1, 1, 0}, {1, 0, 0}}},
        {"SingleRowLR_midway_3x3x1", k3x3x1, [](ItemGrid& g) { return g.SingleRowLR(1, 2, 0); },
         {{1, 2, 0}, {2, 2, 0}}},
        {"SingleColumnTB_WithZ_1x2x3", V(1, 2, 3), [](ItemGrid& g) { return g.SingleColumnTB_WithZ(0, 1, 1); },
         {{0, 1, 1}, {0, 1, 2}, {0, 0, 1}, {0, 0, 2}}},
        {"DiagonalLineBLTR_3x3x1", k3x3x1, [](ItemGrid& g) { return g.DiagonalLineBLTR(0, 0); },
         {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
        {"DiagonalLineBLTR_midway_3x3x1", k3x3x1, [](ItemGrid& g) { return g.DiagonalLineBLTR(1, 0); },
         {{1, 1, 0}, {2, 2, 0}}},
        {"DiagonalLineTLBR_3x3x1", k3x3x1, [](ItemGrid& g) { return g.DiagonalLineTLBR(2, 0); },
         {{0, 2, 0}, {1, 1, 0}, {2, 0, 0}}},
        {"DiagonalLineTLBR_midway_3x3x1", k3x3x1, [](ItemGrid& g) { return g.DiagonalLineTLBR(1, 0); },
         {{1, 1, 0}, {2, 0, 0}}},
        {"DiagonalLineBLTR_upper_layer_5x5x2", V(5, 5, 2), [](ItemGrid& g) { return g.DiagonalLineBLTR(3, 1); },
         {{3, 3, 1}, {4, 4, 1}}},

        // A start already past the end the line walks towards: nothing, and no log line.
        {"SingleRowLR_past_end", k3x3x1, [](ItemGrid& g) { return g.SingleRowLR(3, 0, 0); }, {}},
        {"SingleRowRL_past_end", k3x3x1, [](ItemGrid& g) { return g.SingleRowRL(-1, 0, 0); }, {}},
        {"SingleColumnBT_past_end", k3x3x1, [](ItemGrid& g) { return g.SingleColumnBT(0, 3, 0); }, {}},
        {"SingleColumnTB_past_end", k3x3x1, [](ItemGrid& g) { return g.SingleColumnTB(0, -1, 0); }, {}},
        {"SingleZForward_past_end", k2x3x2, [](ItemGrid& g) { return g.SingleZForward(0, 0, 2); }, {}},
        {"SingleZBackward_past_end", k2x3x2, [](ItemGrid& g) { return g.SingleZBackward(0, 0, -1); }, {}},
        {"SingleColumnTB_WithZ_rows_past_end", k2x3x2, [](ItemGrid& g) { return g.SingleColumnTB_WithZ(0, -1, 0); },
         {}},
        {"SingleColumnTB_WithZ_layers_past_end", k2x3x2,
         [](ItemGrid& g) { return g.SingleColumnTB_WithZ(0, 2, 2); }, {}},
        {"DiagonalLineBLTR_past_end", k3x3x1, [](ItemGrid& g) { return g.DiagonalLineBLTR(3, 0); }, {}},
        {"DiagonalLineTLBR_past_end", k3x3x1, [](ItemGrid& g) { return g.DiagonalLineTLBR(-1, 0); }, {}},

        // Degenerate grid shapes.
        {"GetEnumerator_no_rows", V(3, 0, 2), [](ItemGrid& g) { return g.GetEnumerator(); }, {}},
        {"Vertical_BTL_RL_no_columns", V(0, 3, 2), [](ItemGrid& g) { return g.Vertical_BTL_RL(); }, {}},
    };
}

// Lets gtest print the case by name instead of as raw bytes. It is found by argument-dependent
// lookup, so it has to stay in the namespace of OrderCase.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class TraversalOrder : public ::testing::TestWithParam<OrderCase> {};

// Each case must give its exact cells and leave the log empty, so a start just past the walking
// end counts as a normal empty pass, not an error.
TEST_P(TraversalOrder, YieldsCellsInOrder) {
    const OrderCase& c = GetParam();
    // Opened before the grid is built, so a line logged during set-up would fail the case too.
    Platform::LogCapture log;
    ItemGrid grid(false);
    grid.InitEmpty(c.size);

    EXPECT_EQ(Cells(c.traversal(grid)), c.expected);
    // The streamed text is evaluated only when the check fails, which means front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// The case name becomes part of the test name, so names must be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AdvancedMatrix, TraversalOrder, ::testing::ValuesIn(OrderCases()),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Starts outside the grid other than just past the walking end would index storage that does
// not exist; they are refused and logged.
struct BadStartCase {
    std::string name;
    std::function<Traversal(ItemGrid&)> traversal;
    // The full expected text: traversal, reason, start cell, grid size. The diagonals log the cell
    // they worked out from their row argument: on a side of 3, DiagonalLineBLTR(-2, 0) gives
    // (-2,-2,0), and DiagonalLineTLBR(3, 0) gives x = 2 - 3 = -1, so (-1,3,0).
    std::string logLine;
};

// Needed for the same reason as the overload for OrderCase.
void PrintTo(const BadStartCase& c, std::ostream* out) { *out << c.name; }

class TraversalBadStart : public ::testing::TestWithParam<BadStartCase> {};

// A refused start must look like an empty pass to the caller and leave exactly one error line.
TEST_P(TraversalBadStart, YieldsNothingAndLogs) {
    const BadStartCase& c = GetParam();
    Platform::LogCapture log;
    ItemGrid grid(false);
    // The odd square satisfies the diagonals' shape check, so the start is what gets refused. With
    // two layers, z = 2 is the first layer outside.
    grid.InitEmpty({3, 3, 2});

    EXPECT_TRUE(Cells(c.traversal(grid)).empty());
    // Fatal on purpose: the next lines index element 0.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, c.logLine);
}

// The walking direction decides between refusal and silence. SingleRowLR walks towards higher x,
// so x = -1 lies behind its start side and is logged, whereas x = 3 in the order table is merely
// past its end. SingleRowRL mirrors this: 5 is logged and -1 is silent. A fixed coordinate outside
// the grid, such as row 3 for a row walk, is logged.
INSTANTIATE_TEST_SUITE_P(
    AdvancedMatrix, TraversalBadStart,
    ::testing::Values(
        BadStartCase{"RowLR_row_outside", [](ItemGrid& g) { return g.SingleRowLR(0, 3, 0); },
                     "[AdvancedMatrix] SingleRowLR|start out of size|(0,3,0)|Size (3,3,2)"},
        BadStartCase{"RowLR_start_before_grid", [](ItemGrid& g) { return g.SingleRowLR(-1, 0, 0); },
                     "[AdvancedMatrix] SingleRowLR|start out of size|(-1,0,0)|Size (3,3,2)"},
        BadStartCase{"RowRL_start_beyond_grid", [](ItemGrid& g) { return g.SingleRowRL(5, 0, 0); },
                     "[AdvancedMatrix] SingleRowRL|start out of size|(5,0,0)|Size (3,3,2)"},
        BadStartCase{"ColumnBT_layer_outside", [](ItemGrid& g) { return g.SingleColumnBT(0, 0, 2); },
                     "[AdvancedMatrix] SingleColumnBT|start out of size|(0,0,2)|Size (3,3,2)"},
        BadStartCase{"ColumnTB_column_negative", [](ItemGrid& g) { return g.SingleColumnTB(-1, 2, 0); },
                     "[AdvancedMatrix] SingleColumnTB|start out of size|(-1,2,0)|Size (3,3,2)"},
        BadStartCase{"ColumnTB_start_above_grid", [](ItemGrid& g) { return g.SingleColumnTB(0, 7, 0); },
                     "[AdvancedMatrix] SingleColumnTB|start out of size|(0,7,0)|Size (3,3,2)"},
        BadStartCase{"ZForward_column_outside", [](ItemGrid& g) { return g.SingleZForward(3, 0, 0); },
                     "[AdvancedMatrix] SingleZForward|start out of size|(3,0,0)|Size (3,3,2)"},
        BadStartCase{"ZBackward_start_above_top", [](ItemGrid& g) { return g.SingleZBackward(0, 0, 4); },
                     "[AdvancedMatrix] SingleZBackward|start out of size|(0,0,4)|Size (3,3,2)"},
        BadStartCase{"WithZ_column_outside", [](ItemGrid& g) { return g.SingleColumnTB_WithZ(3, 1, 0); },
                     "[AdvancedMatrix] SingleColumnTB_WithZ|start out of size|(3,1,0)|Size (3,3,2)"},
        BadStartCase{"WithZ_start_above_grid", [](ItemGrid& g) { return g.SingleColumnTB_WithZ(0, 3, 0); },
                     "[AdvancedMatrix] SingleColumnTB_WithZ|start out of size|(0,3,0)|Size (3,3,2)"},
        BadStartCase{"WithZ_layer_negative", [](ItemGrid& g) { return g.SingleColumnTB_WithZ(0, 1, -1); },
                     "[AdvancedMatrix] SingleColumnTB_WithZ|start out of size|(0,1,-1)|Size (3,3,2)"},
        BadStartCase{"DiagonalBLTR_negative_start", [](ItemGrid& g) { return g.DiagonalLineBLTR(-2, 0); },
                     "[AdvancedMatrix] DiagonalLineBLTR|start out of size|(-2,-2,0)|Size (3,3,2)"},
        BadStartCase{"DiagonalBLTR_layer_outside", [](ItemGrid& g) { return g.DiagonalLineBLTR(0, 2); },
                     "[AdvancedMatrix] DiagonalLineBLTR|start out of size|(0,0,2)|Size (3,3,2)"},
        BadStartCase{"DiagonalTLBR_start_above_grid", [](ItemGrid& g) { return g.DiagonalLineTLBR(3, 0); },
                     "[AdvancedMatrix] DiagonalLineTLBR|start out of size|(-1,3,0)|Size (3,3,2)"}),
    [](const ::testing::TestParamInfo<BadStartCase>& info) { return info.param.name; });

// Covers both halves of the shape rule: 4x4 is square but even, while 3x5 has odd sides of
// different length. The starts lie inside the grids, so the shape alone causes the refusal.
TEST(AdvancedMatrixDiagonal, NonSquareOrEvenGridYieldsNothingAndLogsItsShape) {
    Platform::LogCapture log;
    ItemGrid even(false);
    even.InitEmpty({4, 4, 1});
    ItemGrid oblong(false);
    oblong.InitEmpty({3, 5, 1});

    // The order of these three passes is the order of the log lines checked below.
    EXPECT_TRUE(Cells(even.DiagonalLineBLTR(0, 0)).empty());
    EXPECT_TRUE(Cells(even.DiagonalLineTLBR(3, 0)).empty());
    EXPECT_TRUE(Cells(oblong.DiagonalLineBLTR(0, 0)).empty());

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "[AdvancedMatrix] DiagonalLineBLTR|SizeY != SizeX || SizeY % 2 == 0|(4,4,1)");
    EXPECT_EQ(lines[1].text, "[AdvancedMatrix] DiagonalLineTLBR|SizeY != SizeX || SizeY % 2 == 0|(4,4,1)");
    EXPECT_EQ(lines[2].text, "[AdvancedMatrix] DiagonalLineBLTR|SizeY != SizeX || SizeY % 2 == 0|(3,5,1)");
}

// Obtains the diagonal while the grid has a refused shape and repairs the shape before the pass.
// Neither step may log, which shows that the check belongs to the start of the pass.
TEST(AdvancedMatrixDiagonal, ShapeIsCheckedWhenThePassStartsNotWhenObtained) {
    Platform::LogCapture log;
    ItemGrid grid(false);
    grid.InitEmpty({4, 4, 1});

    // Const, so Cells can read it only if a pass can be started from a const traversal. It must
    // also refer to the grid rather than hold its size, or the second InitEmpty would go
    // unnoticed.
    const Traversal diagonal = grid.DiagonalLineBLTR(0, 0);
    EXPECT_TRUE(log.Lines().empty());
    grid.InitEmpty({3, 3, 1});
    EXPECT_EQ(Cells(diagonal), (std::vector<V>{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}));
    EXPECT_TRUE(log.Lines().empty());
}

// InitEmpty is never called here. The single lines and the diagonal must stay silent as well,
// although they log a bad start or shape on a grid that has a size.
TEST(AdvancedMatrixTraversal, UninitialisedGridYieldsNothingSilently) {
    Platform::LogCapture log;
    ItemGrid grid(false);

    EXPECT_TRUE(Cells(grid).empty());
    EXPECT_TRUE(Cells(grid.NullOnly()).empty());
    EXPECT_TRUE(Cells(grid.Horizontal_BTL_RL()).empty());
    EXPECT_TRUE(Cells(grid.SingleRowLR(0, 0, 0)).empty());
    EXPECT_TRUE(Cells(grid.SingleColumnTB_WithZ(0, 0, 0)).empty());
    EXPECT_TRUE(Cells(grid.DiagonalLineBLTR(0, 0)).empty());
    EXPECT_TRUE(log.Lines().empty());
}

// Fills the cells of a 2 x 3 x 2 grid with the given items (index = GetEnumerator position).
class FilledGrid : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with an empty 2 x 3 x 2 grid.
    FilledGrid() { grid.InitEmpty(k2x3x2); }

    // Creates an item and places it. The grid gets a raw pointer while the fixture keeps
    // ownership; growth of the vector moves the unique_ptr, not the item, so pointers already in
    // the grid stay valid.
    void Put(const V& cell, int id) {
        items.push_back(std::make_unique<TestItem>(id));
        grid.SetItem(cell, items.back().get());
    }

    ItemGrid grid{false};
    // Kept in order of the Put calls. An item removed from the grid stays alive here, so a test
    // can put it back.
    std::vector<std::unique_ptr<TestItem>> items;
};

// Items go in out of order to show that position, not insertion, decides: item 2 in column 0 comes
// before item 1 in column 1, and layer 1 comes last. The null filter must return the other 12 - 3
// = 9 cells in the same order.
TEST_F(FilledGrid, FilterTraversalsFollowEnumeratorOrder) {
    Put({1, 0, 0}, 1);
    Put({0, 2, 0}, 2);
    Put({1, 1, 1}, 3);

    EXPECT_EQ(Cells(grid.NotNullOnly()), (std::vector<V>{{0, 2, 0}, {1, 0, 0}, {1, 1, 1}}));
    EXPECT_EQ(Cells(grid.NullOnly()), (std::vector<V>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 0, 1},
                                                      {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 2, 1}}));
}

// Both traversals are obtained while the grid is empty, then items are placed. Results gathered up
// front would give no filled cells and two empty row cells.
TEST_F(FilledGrid, NothingIsEvaluatedUntilThePassStarts) {
    auto filled = grid.NotNullOnly();
    auto row = grid.SingleRowLR(0, 1, 0);
    Put({0, 1, 0}, 1);
    Put({1, 2, 1}, 2);

    EXPECT_EQ(Cells(filled), (std::vector<V>{{0, 1, 0}, {1, 2, 1}}));
    std::vector<int> ids;
    for (const auto& holder : row) {
        // 0 marks an empty cell, so the items used here need other ids. The row reads 1 at column
        // 0 and 0 at column 1.
        ids.push_back(holder.Value() ? holder.Value()->id : 0);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 0}));
}

// Edits the grid from inside a running pass. The filter must decide about a cell when it gets
// there, not when the pass begins.
TEST_F(FilledGrid, FilterReadsEachCellWhenTheCursorReachesIt) {
    Put({0, 0, 0}, 1);
    Put({0, 1, 0}, 2);
    Put({1, 0, 0}, 3);

    std::vector<V> seen;
    for (const auto& holder : grid.NotNullOnly()) {
        seen.push_back(holder.matrixPosition());
        // True at the first cell alone, so the edits happen once, with the cursor on (0,0,0).
        if (holder.Value()->id == 1) {
            grid.RemoveItemAt({0, 1, 0});  // ahead of the cursor: must be skipped
            Put({0, 2, 0}, 4);             // ahead of the cursor: must be seen
            Put({0, 0, 1}, 5);             // in a later layer: must be seen
        }
    }
    EXPECT_EQ(seen, (std::vector<V>{{0, 0, 0}, {0, 2, 0}, {1, 0, 0}, {0, 0, 1}}));
}

// A holder is a live view of a cell, not a copy of its content. Copies kept after the loop must
// follow later changes to the grid.
TEST_F(FilledGrid, HeldHoldersShowTheCurrentContentOfTheirCell) {
    Put({1, 2, 1}, 1);
    std::vector<Tovrik::AdvancedMatrix::AdvancedDataHolder<TestItem*>> holders;
    for (const auto& holder : grid.SingleColumnTB(1, 2, 1)) {
        // The walk goes down from row 2, so holders 0, 1 and 2 stand for rows 2, 1 and 0 of column
        // 1 in layer 1.
        holders.push_back(holder);
    }
    ASSERT_EQ(holders.size(), 3u);
    EXPECT_EQ(holders[0].Value()->id, 1);
    EXPECT_EQ(holders[2].Value(), nullptr);

    // Fills the cell of holder 2 and empties that of holder 0, swapping which of them reads null.
    Put({1, 0, 1}, 2);
    grid.RemoveItemAt({1, 2, 1});
    EXPECT_EQ(holders[0].Value(), nullptr);
    EXPECT_EQ(holders[2].Value()->id, 2);

    holders[1].Value(items[0].get());  // a write through a holder goes through SetItem
    EXPECT_EQ(grid.GetItem(1, 1, 1), items[0].get());
    // Item 2 in row 0 and the re-placed item 1 in row 1.
    EXPECT_EQ(grid.Count(), 2);
}

// Holds one iterator open while a second pass over the same traversal runs to its end. The full
// pass must not move the open one, which still has to find the item placed after it began.
TEST_F(FilledGrid, PassesAreIndependent) {
    Put({0, 0, 0}, 1);
    auto filled = grid.NotNullOnly();
    auto first = filled.begin();
    // Fatal, because the iterator is dereferenced below and must not be at the end.
    ASSERT_FALSE(first == filled.end());
    Put({1, 1, 1}, 2);
    EXPECT_EQ(Cells(filled), (std::vector<V>{{0, 0, 0}, {1, 1, 1}}));
    EXPECT_EQ((*first).matrixPosition(), V(0, 0, 0));
    ++first;
    EXPECT_EQ((*first).matrixPosition(), V(1, 1, 1));
    ++first;
    EXPECT_TRUE(first == filled.end());
}

// Re-initialising the grid while a pass runs must not hand out cells of the old size.
TEST_F(FilledGrid, PassSurvivesTheGridShrinkingUnderIt) {
    // No line may be logged: a resize during a pass ends or shortens it quietly, unlike a bad
    // start.
    Platform::LogCapture log;
    std::vector<V> seen;
    for (const auto& holder : grid) {
        EXPECT_FALSE(grid.IsOutOfSize(holder.matrixPosition())) << holder.matrixPosition().ToString();
        seen.push_back(holder.matrixPosition());
        // The cursor stands on (0,1,0) at this point, and the new size has just (0,0,0).
        if (seen.size() == 2) {
            grid.InitEmpty({1, 1, 1});
            EXPECT_EQ(holder.Value(), nullptr);  // its cell is now outside the grid
        }
    }
    // (0,0,0), (0,1,0) before the shrink; the rest of the first layer lies outside the new size.
    EXPECT_EQ(seen, (std::vector<V>{{0, 0, 0}, {0, 1, 0}}));

    // The opposite case: the start column disappears, yet the pass goes on because the next cell,
    // (0,2,1), is inside the new 1 x 3 x 3 size.
    seen.clear();
    grid.InitEmpty({2, 3, 2});
    for (const auto& holder : grid.SingleRowRL(1, 2, 1)) {
        seen.push_back(holder.matrixPosition());
        grid.InitEmpty({1, 3, 3});
    }
    EXPECT_EQ(seen, (std::vector<V>{{1, 2, 1}, {0, 2, 1}}));
    EXPECT_TRUE(log.Lines().empty());
}

// The end of the walk must come from the current size. An end fixed when the pass began would stop
// after z = 1; with the grid grown to four layers at the first cell, the walk reaches z = 3.
TEST_F(FilledGrid, PassSeesTheGridGrowingUnderIt) {
    std::vector<V> seen;
    for (const auto& holder : grid.SingleZForward(0, 0, 0)) {
        seen.push_back(holder.matrixPosition());
        if (seen.size() == 1) {
            grid.InitEmpty({2, 3, 4});
        }
    }
    EXPECT_EQ(seen, (std::vector<V>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));
}

} // namespace
} // namespace GridTest
