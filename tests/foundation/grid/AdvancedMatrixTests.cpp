/*
 * Checks a three-dimensional grid that stores items it does not own, counts the filled cells and,
 * when syncing, writes each item's cell back into the item. Nearly everything rests on SetItem:
 * popping, clearing and copying show the same counting and position updates, while Init with ready
 * data and a change of size do not touch the items. Neighbour and link searches start from an item
 * instead of a cell, so they are tested on a syncing grid. Reads outside the grid quietly give the
 * empty value, but writes there are refused and logged.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/foundation/grid/GridTestSupport.h"

namespace GridTest {
namespace {

using Tovrik::AdvancedMatrix::AdvancedMatrixPosition;
using V = AdvancedMatrixVector;

// Syncing writes into the item, so the cell type has to be a pointer to a non-const item; a const
// pointer or an int does not qualify.
static_assert(Tovrik::AdvancedMatrix::AdvancedPositionableCell<TestItem*>);
static_assert(!Tovrik::AdvancedMatrix::AdvancedPositionableCell<const TestItem*>);
static_assert(!Tovrik::AdvancedMatrix::AdvancedPositionableCell<int>);
static_assert(Tovrik::AdvancedMatrix::AdvancedMatrixCell<int>);
// Owning pointers are refused as cells at compile time, since the grid never owns or destroys what
// it holds.
static_assert(!Tovrik::AdvancedMatrix::AdvancedMatrixCell<std::unique_ptr<TestItem>>);
static_assert(!Tovrik::AdvancedMatrix::AdvancedMatrixCell<std::shared_ptr<TestItem>>);

// A syncing 3 x 3 x 2 grid and a supply of items it does not own.
class SyncGrid : public ::testing::Test {
protected:
    SyncGrid() { grid.InitEmpty({3, 3, 2}); }

    // The items live behind unique_ptr, so the returned pointers stay valid when the vector grows.
    TestItem* Make(int id) {
        items.push_back(std::make_unique<TestItem>(id));
        return items.back().get();
    }
    TestItem* Put(const V& cell, int id) {
        TestItem* item = Make(id);
        grid.SetItem(cell, item);
        return item;
    }

    // Declared before the grid and so destroyed after it: the grid never outlives the items it
    // points to.
    std::vector<std::unique_ptr<TestItem>> items;
    ItemGrid grid;  // syncing is the default for positionable cells
};

TEST_F(SyncGrid, SetItemCountsAndSyncsOnlyOnFillAndEmpty) {
    ASSERT_TRUE(grid.isSyncPosition());
    TestItem* a = Put({1, 2, 1}, 1);
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_EQ(a->position, V(1, 2, 1));

    // Replacing: neither the count nor either item's position changes.
    TestItem* b = Make(2);
    // A replacement is neither a fill nor an emptying, so the old item keeps its former position
    // and the new one gets none. Code that relies on positions has to empty the cell first.
    grid.SetItem({1, 2, 1}, b);
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_EQ(grid.GetItem(1, 2, 1), b);
    EXPECT_EQ(b->position, TestItem::kNeverWritten);
    EXPECT_EQ(a->position, V(1, 2, 1));

    // Emptying: counted out, the removed item gets NotSet.
    grid.SetItem({1, 2, 1}, nullptr);
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_EQ(b->position, V::NotSet);

    // Emptying an empty cell changes nothing.
    grid.SetItem({1, 2, 1}, nullptr);
    EXPECT_EQ(grid.Count(), 0);
    // The single write is the NotSet from the emptying above; the replacement and the second
    // emptying added none.
    EXPECT_EQ(b->writes, 1);
}

TEST_F(SyncGrid, NonSyncingGridNeverTouchesPositions) {
    ItemGrid plain(false);
    plain.InitEmpty({2, 2, 1});
    TestItem* item = Make(1);
    plain.SetItem({1, 1, 0}, item);
    plain.SetItem({1, 1, 0}, nullptr);
    EXPECT_EQ(item->writes, 0);
    EXPECT_EQ(plain.Count(), 0);
}

TEST_F(SyncGrid, WritesOutsideTheGridAreRefusedAndLogged) {
    Platform::LogCapture log;
    TestItem* item = Make(1);
    // One step past each of the six sides, plus NotSet, which is (-1,-1,-1) and so outside any
    // grid.
    const V outside[] = {{3, 0, 0}, {0, 3, 0}, {0, 0, 2}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, V::NotSet};
    for (const V& cell : outside) {
        grid.SetItem(cell, item);
    }
    grid.RemoveItemAt({5, 5, 5});

    EXPECT_EQ(grid.Count(), 0);
    EXPECT_EQ(item->writes, 0);
    EXPECT_TRUE(Cells(grid.NotNullOnly()).empty());
    const auto lines = log.Lines();
    // Seven refused SetItem calls and one refused RemoveItemAt.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(lines[0].text, "[AdvancedMatrix] SetItem|position out of size|(3,0,0)|Size (3,3,2)");
    EXPECT_EQ(lines[6].text, "[AdvancedMatrix] SetItem|position out of size|(-1,-1,-1)|Size (3,3,2)");
}

TEST(AdvancedMatrix, WriteBeforeInitialisationIsRefusedAndLogged) {
    Platform::LogCapture log;
    TestItem item(1);
    ItemGrid grid;
    grid.SetItem({0, 0, 0}, &item);

    EXPECT_FALSE(grid.isInitialized());
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_EQ(item.writes, 0);
    // Before initialisation the size is (0,0,0), so even the first cell lies outside.
    EXPECT_TRUE(log.Contains("[AdvancedMatrix] SetItem|position out of size|(0,0,0)|Size (0,0,0)"));
}

TEST(AdvancedMatrix, ReadsOutsideTheGridAreEmpty) {
    Platform::LogCapture log;
    ItemGrid grid;
    EXPECT_EQ(grid.GetItem(0, 0, 0), nullptr);  // no storage yet
    EXPECT_EQ(grid.Size(), V::Zero);

    grid.InitEmpty({3, 3, 1});
    TestItem item(1);
    grid.SetItem({0, 0, 0}, &item);
    EXPECT_EQ(grid.GetItem(-1, 0, 0), nullptr);
    EXPECT_EQ(grid.GetItem(V(0, 0, 1)), nullptr);
    EXPECT_TRUE(grid.IsOutOfSize({3, 0, 0}));
    EXPECT_TRUE(grid.IsOutOfSize(0, 3, 0));
    EXPECT_FALSE(grid.IsOutOfSize(2, 2, 0));
    EXPECT_EQ(grid.PopItem({7, 0, 0}), nullptr);
    EXPECT_EQ(grid.Count(), 1);
    // None of the reads, nor the PopItem outside the grid, left a log line; only writes are
    // reported.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SyncGrid, PopItemEmptiesTheCellAndReturnsTheItem) {
    TestItem* item = Put({2, 0, 0}, 1);
    EXPECT_EQ(grid.PopItem({2, 0, 0}), item);
    EXPECT_EQ(grid.GetItem(2, 0, 0), nullptr);
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_EQ(item->position, V::NotSet);
    // Popping an empty cell gives null and leaves the count alone.
    EXPECT_EQ(grid.PopItem({2, 0, 0}), nullptr);
}

TEST_F(SyncGrid, InitEmptyAtTheSameSizeEmptiesCellByCell) {
    TestItem* a = Put({0, 0, 0}, 1);
    TestItem* b = Put({2, 1, 1}, 2);
    auto heldRow = grid.SingleRowRL(2, 1, 1);
    // Kept across InitEmpty to show that a holder refers to a cell of the grid, not to the item
    // that was in it.
    const auto holder = *heldRow.begin();

    grid.InitEmpty({3, 3, 2});
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_EQ(a->position, V::NotSet);
    EXPECT_EQ(b->position, V::NotSet);

    grid.SetItem({2, 1, 1}, a);
    // At the same size the storage is kept and the holder still reaches cell (2,1,1), which now
    // contains the other item.
    EXPECT_EQ(holder.Value(), a);
}

TEST_F(SyncGrid, InitEmptyAtAnotherSizeReplacesStorage) {
    TestItem* a = Put({2, 2, 1}, 1);
    const auto holder = *grid.SingleColumnTB(2, 2, 1).begin();

    grid.InitEmpty({2, 2, 1});
    EXPECT_EQ(grid.Size(), V(2, 2, 1));
    EXPECT_EQ(grid.SizeX(), 2);
    EXPECT_EQ(grid.RowSize(), 2);
    EXPECT_EQ(grid.LayerSize(), 1);
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_EQ(a->position, V(2, 2, 1));  // dropped with the old storage, not emptied one by one
    EXPECT_EQ(holder.Value(), nullptr);   // its cell lies outside the new size

    Platform::LogCapture log;
    // Writing through the holder passes the same bounds check as SetItem, so an outdated holder is
    // refused and logged.
    holder.Value(a);
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_TRUE(log.Contains("[AdvancedMatrix] SetItem|position out of size|(2,2,1)|Size (2,2,1)"));
}

TEST(AdvancedMatrix, InvalidSizesAreRefusedAndLogged) {
    Platform::LogCapture log;
    ItemGrid grid(false);
    grid.InitEmpty({-1, 2, 2});
    EXPECT_FALSE(grid.isInitialized());
    grid.InitEmpty({2, 2, 1});
    // 70000 * 70000 is 4,900,000,000, beyond the 2,147,483,647 a signed 32-bit number can hold. A
    // wrapped product would give storage that does not fit the size.
    grid.InitEmpty({70000, 70000, 1});  // more cells than the 32-bit count can hold
    // A refused call leaves the grid as it was, here at the size of the last valid InitEmpty.
    EXPECT_EQ(grid.Size(), V(2, 2, 1));

    // Size 2 x 2 x 2 needs 8 entries, so 7 are refused before anything is replaced.
    grid.Init({2, 2, 2}, std::vector<TestItem*>(7));
    EXPECT_EQ(grid.Size(), V(2, 2, 1));

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[AdvancedMatrix] InitEmpty|invalid size|(-1,2,2)");
    EXPECT_EQ(lines[1].text, "[AdvancedMatrix] InitEmpty|invalid size|(70000,70000,1)");
    EXPECT_EQ(lines[2].text, "[AdvancedMatrix] Init|data length does not match size|(2,2,2)|length 7");
}

TEST(AdvancedMatrix, InitTakesTheDataInXYZOrderWithoutSyncing) {
    TestItem a(1), b(2), c(3);
    // 2 x 2 x 2 in [x][y][z] order: index = (x * SizeY + y) * SizeZ + z.
    std::vector<TestItem*> data(8, nullptr);
    // Written out, the three indices are 2, 5 and 7.
    data[(0 * 2 + 1) * 2 + 0] = &a;  // (0,1,0)
    data[(1 * 2 + 0) * 2 + 1] = &b;  // (1,0,1)
    data[(1 * 2 + 1) * 2 + 1] = &c;  // (1,1,1)
    ItemGrid grid;
    grid.Init({2, 2, 2}, std::move(data));

    EXPECT_TRUE(grid.isInitialized());
    EXPECT_EQ(grid.Count(), 3);
    EXPECT_EQ(grid.GetItem(0, 1, 0), &a);
    EXPECT_EQ(grid.GetItem(1, 0, 1), &b);
    EXPECT_EQ(grid.GetItem(1, 1, 1), &c);
    // The grid syncs by default, yet data handed over whole writes no positions; they appear only
    // through SetItem.
    EXPECT_EQ(a.writes + b.writes + c.writes, 0);
    EXPECT_EQ(Cells(grid.NotNullOnly()), (std::vector<V>{{0, 1, 0}, {1, 0, 1}, {1, 1, 1}}));
}

TEST_F(SyncGrid, CopyDataCopiesSizeAndContentThroughSetItem) {
    ItemGrid source(false);
    source.InitEmpty({2, 1, 2});
    TestItem* a = Make(1);
    TestItem* b = Make(2);
    source.SetItem({1, 0, 0}, a);
    // The source does not sync, so neither item has a position until the copy writes one.
    source.SetItem({0, 0, 1}, b);

    grid.CopyData(source);
    EXPECT_EQ(grid.Size(), V(2, 1, 2));
    EXPECT_EQ(grid.Count(), 2);
    EXPECT_EQ(grid.GetItem(1, 0, 0), a);
    EXPECT_EQ(grid.GetItem(0, 0, 1), b);
    EXPECT_EQ(a->position, V(1, 0, 0));  // this grid syncs, the source does not
    EXPECT_EQ(source.Count(), 2);
}

TEST_F(SyncGrid, CopyDataIntoItselfKeepsTheContent) {
    TestItem* a = Put({1, 1, 0}, 1);
    // Emptying the target before copying would wipe the source here, because both are the same
    // grid.
    grid.CopyData(grid);
    EXPECT_EQ(grid.GetItem(1, 1, 0), a);
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_EQ(a->position, V(1, 1, 0));
}

TEST_F(SyncGrid, ClearDataEmptiesEveryCellButNeverDestroysItems) {
    TestItem* a = Put({0, 2, 0}, 1);
    Put({2, 2, 1}, 2);
    grid.ClearData();
    EXPECT_EQ(grid.Count(), 0);
    // All 3 * 3 * 2 cells are empty.
    EXPECT_EQ(Cells(grid.NullOnly()).size(), 18u);
    EXPECT_EQ(a->id, 1);  // still alive and owned by the test
    EXPECT_EQ(a->position, V::NotSet);
}

TEST_F(SyncGrid, GetNeighborsAtACornerKeepsTheFixedOrder) {
    // Layer 0 of the 3 x 3 grid; `c` at the bottom-left corner (0,0).
    TestItem* c = Put({0, 0, 0}, 0);
    TestItem* up = Put({0, 1, 0}, 1);
    TestItem* right = Put({1, 0, 0}, 2);
    TestItem* topRight = Put({1, 1, 0}, 3);
    Put({0, 0, 1}, 9);  // another layer: never a neighbour

    using P = AdvancedMatrixPosition;
    // Positions that are empty or outside the grid are left out, not returned as null, so a corner
    // gives four entries here, the centre included.
    EXPECT_EQ(grid.GetNeighbors(c, P::All), (std::vector<TestItem*>{c, up, right, topRight}));
    // The main positions are the four straight neighbours without the centre; the cross positions
    // on the next line are the four diagonals.
    EXPECT_EQ(grid.GetNeighbors(c, V::mainPositions2D), (std::vector<TestItem*>{up, right}));
    EXPECT_EQ(grid.GetNeighbors(c, V::crossPositions2D), (std::vector<TestItem*>{topRight}));
    EXPECT_EQ(grid.GetNeighbors(nullptr, P::All), std::vector<TestItem*>{});

    // The middle cell sees every neighbour; bottom-right comes before bottom-left.
    TestItem* topLeft = Put({0, 2, 0}, 4);
    TestItem* bottomRight = Put({2, 0, 0}, 5);
    // The cell is emptied first so that the next Put is a fill. A replacement would leave `middle`
    // without a position, and the search starts from the item's position.
    grid.RemoveItemAt({1, 1, 0});
    TestItem* middle = Put({1, 1, 0}, 6);
    // From (1,1): Down is `right`, Left is `up`, then TopLeft, BottomRight, BottomLeft (`c`).
    EXPECT_EQ(grid.GetNeighbors(middle, V::allPositions2DWithCenter),
              (std::vector<TestItem*>{middle, right, up, topLeft, bottomRight, c}));
}

TEST_F(SyncGrid, GetNeighborsListsAnItemOncePerCellItFills) {
    TestItem* centre = Put({1, 1, 0}, 0);
    TestItem* wide = Make(1);
    grid.SetItem({0, 1, 0}, wide);
    grid.SetItem({1, 2, 0}, wide);
    // The item fills the cells above and to the left of the centre, and each cell adds its own
    // entry.
    EXPECT_EQ(grid.GetNeighbors(centre, V::mainPositions2D), (std::vector<TestItem*>{wide, wide}));
}

TEST_F(SyncGrid, GetAllLinkedItemsFloodsBreadthFirst) {
    // Layer 0:  y=2  . S .     S touches `above` only diagonally.
    //           y=1  A . .
    //           y=0  O R F     O is the start.
    TestItem* start = Put({0, 0, 0}, 0);
    TestItem* above = Put({0, 1, 0}, 1);
    TestItem* right = Put({1, 0, 0}, 2);
    TestItem* far = Put({2, 0, 0}, 3);
    TestItem* stray = Put({1, 2, 0}, 4);
    Put({1, 2, 1}, 5);  // another layer: never linked

    // The start reaches `above` and `right` first, and `right` then leads to `far`. With straight
    // steps only, `stray` is out of reach.
    EXPECT_EQ(grid.GetAllLinkedItems(start, V::mainPositions2D), (std::vector<TestItem*>{start, above, right, far}));
    // With diagonals, `above` at (0,1) reaches `stray` at (1,2). It comes before `far` because
    // `above` was found, and so expanded, before `right`.
    EXPECT_EQ(grid.GetAllLinkedItems(start, V::allPositions2D),
              (std::vector<TestItem*>{start, above, right, stray, far}));
    EXPECT_EQ(grid.GetAllLinkedItems(nullptr, V::allPositions2D), std::vector<TestItem*>{});
}

TEST(AdvancedMatrix, ValueCellsUseTheDefaultValueAsEmpty) {
    Platform::LogCapture log;
    AdvancedMatrix<int> grid(true);  // ints cannot sync: refused with a log line
    EXPECT_FALSE(grid.isSyncPosition());
    EXPECT_TRUE(log.Contains("[AdvancedMatrix] AdvancedMatrix|"));

    grid.InitEmpty({2, 2, 1});
    grid.SetItem({0, 1, 0}, 7);
    grid.SetItem({1, 1, 0}, 8);
    // Writing 0 empties the cell and takes the 8 out of the count, so an int grid cannot tell a
    // stored 0 from an empty cell.
    grid.SetItem({1, 1, 0}, 0);
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_EQ(grid.GetItem(0, 1, 0), 7);
    EXPECT_EQ(grid.GetItem(5, 5, 5), 0);
    EXPECT_EQ(Cells(grid.NotNullOnly()), (std::vector<V>{{0, 1, 0}}));

    AdvancedMatrix<int> quiet;
    // Without an argument, syncing follows the cell type: on for item pointers, off for ints.
    EXPECT_FALSE(quiet.isSyncPosition());
}

} // namespace
} // namespace GridTest
