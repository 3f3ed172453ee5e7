// The board grid on the paths a level exercises: whole-board scans, the straight runs a tap
// reads in every direction, moving items between cells, and emptying a board for a rebuild.

#include <array>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/grid/AdvancedMatrix.h"

namespace {

using Tovrik::AdvancedMatrix::AdvancedMatrix;
using Tovrik::AdvancedMatrix::AdvancedMatrixVector;
using Tovrik::AdvancedMatrix::IAdvancedPositionable;

struct BenchItem : IAdvancedPositionable {
    void curMatrixPosition(const AdvancedMatrixVector& value) override { position = value; }
    AdvancedMatrixVector curMatrixPosition() const override { return position; }
    AdvancedMatrixVector position;
};

using Grid = AdvancedMatrix<BenchItem*>;
constexpr std::int32_t kLayers = 4;  // ground, construction, animal, attachable

// A square board of `side` columns and rows with every other cell of each layer filled.
struct Board {
    explicit Board(std::int32_t side, bool sync = false) : grid(sync) {
        grid.InitEmpty({side, side, kLayers});
        items.resize(static_cast<std::size_t>(side) * side * kLayers);
        std::size_t next = 0;
        for (const auto& holder : grid) {
            const AdvancedMatrixVector cell = holder.matrixPosition();
            if ((cell.x() + cell.y() + cell.z()) % 2 == 0) {
                holder.Value(&items[next++]);
            }
        }
    }

    Grid grid;
    std::vector<BenchItem> items;
};

void BM_EnumerateAllCells(benchmark::State& state) {
    Board board(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        std::int32_t filled = 0;
        for (const auto& holder : board.grid) {
            filled += holder.Value() != nullptr;
        }
        benchmark::DoNotOptimize(filled);
    }
    state.SetItemsProcessed(state.iterations() * board.grid.SizeX() * board.grid.SizeY() * kLayers);
}
BENCHMARK(BM_EnumerateAllCells)->Arg(9)->Arg(20)->Arg(64);

void BM_NotNullOnly(benchmark::State& state) {
    Board board(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        std::int32_t filled = 0;
        for (const auto& holder : board.grid.NotNullOnly()) {
            benchmark::DoNotOptimize(holder.Value());
            ++filled;
        }
        benchmark::DoNotOptimize(filled);
    }
}
BENCHMARK(BM_NotNullOnly)->Arg(9)->Arg(20)->Arg(64);

// One tap's reads: for each of the four directions, the runs on three layers from the tapped
// cell to the board edge, keeping the filled cells.
void BM_TapScanFourDirections(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    Board board(side);
    Grid& grid = board.grid;
    const std::int32_t x = side / 2;
    const std::int32_t y = side / 2;
    std::vector<BenchItem*> scan;
    scan.reserve(static_cast<std::size_t>(side) * 3);
    for (auto _ : state) {
        for (int direction = 0; direction < 4; ++direction) {
            scan.clear();
            for (std::int32_t z = 1; z < kLayers; ++z) {
                auto keep = [&scan](const auto& run) {
                    for (const auto& holder : run) {
                        if (BenchItem* item = holder.Value()) {
                            scan.push_back(item);
                        }
                    }
                };
                switch (direction) {
                    case 0: keep(grid.SingleRowLR(x, y, z)); break;
                    case 1: keep(grid.SingleRowRL(x, y, z)); break;
                    case 2: keep(grid.SingleColumnBT(x, y, z)); break;
                    default: keep(grid.SingleColumnTB(x, y, z)); break;
                }
            }
            benchmark::DoNotOptimize(scan.data());
        }
    }
}
BENCHMARK(BM_TapScanFourDirections)->Arg(9)->Arg(20)->Arg(64);

// An animal of three body cells sliding one cell along a row: its cells are emptied, then
// refilled one step further (position syncing on).
void BM_MoveThreeCellItem(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    Grid grid(true);
    grid.InitEmpty({side, side, kLayers});
    std::array<BenchItem, 3> body{};
    std::int32_t head = 2;
    for (std::int32_t i = 0; i < 3; ++i) {
        grid.SetItem({head - i, 0, 2}, &body[static_cast<std::size_t>(i)]);
    }
    for (auto _ : state) {
        const std::int32_t next = head + 1 < side ? head + 1 : 2;
        for (std::int32_t i = 0; i < 3; ++i) {
            grid.SetItem({head - i, 0, 2}, nullptr);
        }
        for (std::int32_t i = 0; i < 3; ++i) {
            grid.SetItem({next - i, 0, 2}, &body[static_cast<std::size_t>(i)]);
        }
        head = next;
        benchmark::DoNotOptimize(grid.Count());
    }
}
BENCHMARK(BM_MoveThreeCellItem)->Arg(20);

// Emptying a filled board at its own size, as a rebuild of the same map does.
void BM_InitEmptySameSize(benchmark::State& state) {
    const auto side = static_cast<std::int32_t>(state.range(0));
    Board board(side, true);
    std::vector<std::pair<AdvancedMatrixVector, BenchItem*>> filled;
    for (const auto& holder : board.grid.NotNullOnly()) {
        filled.emplace_back(holder.matrixPosition(), holder.Value());
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& [cell, item] : filled) {
            board.grid.SetItem(cell, item);
        }
        state.ResumeTiming();
        board.grid.InitEmpty(board.grid.Size());
        benchmark::DoNotOptimize(board.grid.Count());
    }
}
BENCHMARK(BM_InitEmptySameSize)->Arg(9)->Arg(20);

} // namespace
