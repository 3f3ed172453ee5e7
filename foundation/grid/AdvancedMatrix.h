#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/grid/AdvancedDataHolder.h"
#include "foundation/grid/AdvancedMatrixCell.h"
#include "foundation/grid/AdvancedMatrixDirection.h"
#include "foundation/grid/AdvancedMatrixLog.h"
#include "foundation/grid/AdvancedMatrixPosition.h"
#include "foundation/grid/AdvancedMatrixTraversal.h"
#include "foundation/grid/AdvancedMatrixVector.h"
#include "foundation/grid/IAdvancedPositionable.h"

namespace Tovrik::AdvancedMatrix {

// The three-dimensional board store: one item per cell, indexed [x, y, z] with x the column from
// the left, y the row from the bottom and z the layer. Writes outside the grid are refused and
// logged; reads outside it give the empty cell. The grid is a sequence of its cell holders in
// `GetEnumerator` order.
template <AdvancedMatrixCell T>
class AdvancedMatrix {
public:
    static constexpr bool kCanSyncPosition = AdvancedPositionableCell<T>;

    // With syncing on, an item's curMatrixPosition is written when it enters or leaves a cell.
    explicit AdvancedMatrix(bool syncPosition = kCanSyncPosition) : _isSyncPosition(syncPosition) {
        if (syncPosition && !kCanSyncPosition) {
            detail::LogSyncUnsupported();
            _isSyncPosition = false;
        }
    }

    // Holders and running traversals point at the grid, so it stays where it was made.
    AdvancedMatrix(const AdvancedMatrix&) = delete;
    AdvancedMatrix& operator=(const AdvancedMatrix&) = delete;

    bool isSyncPosition() const { return _isSyncPosition; }
    bool isInitialized() const { return _isInitialized; }
    const AdvancedMatrixVector& Size() const { return _size; }
    std::int32_t SizeX() const { return _size.x(); }
    std::int32_t SizeY() const { return _size.y(); }
    std::int32_t SizeZ() const { return _size.z(); }
    std::int32_t ColSize() const { return _size.x(); }
    std::int32_t RowSize() const { return _size.y(); }
    std::int32_t LayerSize() const { return _size.z(); }
    // The number of non-empty cells, kept by every write.
    std::int32_t Count() const { return _count; }

    // Takes `data` as the storage without copying it: SizeX*SizeY*SizeZ cells in [x][y][z] order
    // (z fastest). Items already in it keep their curMatrixPosition. A size that does not match
    // the data's length is refused and logged, and the grid stays as it was.
    void Init(const AdvancedMatrixVector& size, std::vector<T> data) {
        const std::size_t cells = CellCount(size);
        if (cells == kInvalidCells) {
            detail::LogInvalidSize("Init", size);
            return;
        }
        if (cells != data.size()) {
            detail::LogDataLength(size, data.size());
            return;
        }
        _data = std::move(data);
        _size = size;
        _count = static_cast<std::int32_t>(
            std::count_if(_data.begin(), _data.end(), [](const T& cell) { return !IsEmpty(cell); }));
        _isInitialized = true;
    }

    // Keeps storage and empties every cell one by one when the size is unchanged; otherwise
    // replaces the storage with an empty one of that size.
    void InitEmpty(const AdvancedMatrixVector& size) {
        if (_isInitialized && _size == size) {
            ClearData();
            return;
        }
        const std::size_t cells = CellCount(size);
        if (cells == kInvalidCells) {
            detail::LogInvalidSize("InitEmpty", size);
            return;
        }
        Init(size, std::vector<T>(cells));
    }

    // Empties every cell through SetItem (z outermost, then x, then y), so removed items are
    // counted out and, with syncing on, get NotSet.
    void ClearData() {
        if (!_isInitialized) {
            return;
        }
        for (std::int32_t z = 0; z < _size.z(); ++z) {
            for (std::int32_t x = 0; x < _size.x(); ++x) {
                for (std::int32_t y = 0; y < _size.y(); ++y) {
                    SetItem({x, y, z}, T{});
                }
            }
        }
    }

    // Takes the size and content of another grid, writing cell by cell in GetEnumerator order.
    // Copying a grid into itself leaves it as it is (a clear-then-copy would wipe it).
    void CopyData(AdvancedMatrix& fromMatrix) {
        if (&fromMatrix == this) {
            return;
        }
        InitEmpty(fromMatrix.Size());
        for (const AdvancedDataHolder<T>& holder : *this) {
            holder.Value(fromMatrix.GetItem(holder.matrixPosition()));
        }
    }

    bool IsOutOfSize(std::int32_t x, std::int32_t y, std::int32_t z) const {
        return x < 0 || y < 0 || z < 0 || x >= _size.x() || y >= _size.y() || z >= _size.z();
    }
    bool IsOutOfSize(const AdvancedMatrixVector& position) const {
        return IsOutOfSize(position.x(), position.y(), position.z());
    }

    // The cell's item; empty when the cell is empty or outside the grid.
    T GetItem(const AdvancedMatrixVector& position) const {
        return IsOutOfSize(position) ? T{} : _data[Index(position)];
    }
    T GetItem(std::int32_t indexX, std::int32_t indexY, std::int32_t indexZ) const {
        return GetItem({indexX, indexY, indexZ});
    }

    // Stores `value` (the empty T to empty the cell). Filling an empty cell counts it and, with
    // syncing on, gives the item this position; emptying a filled one counts it out and gives the
    // removed item NotSet; a replacement touches neither count nor positions. A position outside
    // the grid (or a grid without storage) is refused and logged.
    void SetItem(const AdvancedMatrixVector& position, const T& value) {
        if (IsOutOfSize(position)) {
            detail::LogWriteOutOfSize(position, _size);
            return;
        }
        T& cell = _data[Index(position)];
        const bool wasEmpty = IsEmpty(cell);
        const bool becomesEmpty = IsEmpty(value);
        if (wasEmpty && !becomesEmpty) {
            ++_count;
            cell = value;
            SyncPosition(cell, position);
        } else if (!wasEmpty && becomesEmpty) {
            --_count;
            const T removed = cell;
            cell = value;
            SyncPosition(removed, AdvancedMatrixVector::NotSet);
        } else {
            cell = value;
        }
    }

    void RemoveItemAt(const AdvancedMatrixVector& position) { SetItem(position, T{}); }

    // Takes the item out of its cell; empty (and no write) outside the grid or for an empty cell.
    T PopItem(const AdvancedMatrixVector& position) {
        T item = GetItem(position);
        if (!IsEmpty(item)) {
            SetItem(position, T{});
        }
        return item;
    }

    // The items around `item`'s cell in its layer, in the fixed order: the item itself (Center),
    // Up, Down, Left, Right, TopLeft, TopRight, BottomRight, BottomLeft; only cells inside the
    // grid and not empty. An item covering several neighbours appears once per cell.
    std::vector<T> GetNeighbors(const T& item, AdvancedMatrixPosition advancedDirection) const
        requires AdvancedPositionableCell<T>
    {
        std::vector<T> neighbours;
        if (IsEmpty(item)) {
            return neighbours;
        }
        using P = AdvancedMatrixPosition;
        if (HasAnyFlag(advancedDirection, P::Center)) {
            neighbours.push_back(item);
        }
        const AdvancedMatrixVector cell = PositionOf(item);
        const std::pair<P, AdvancedMatrixVector> around[] = {
            {P::Up, cell.Up()},           {P::Down, cell.Down()},         {P::Left, cell.Left()},
            {P::Right, cell.Right()},     {P::TopLeft, cell.TopLeft()},   {P::TopRight, cell.TopRight()},
            {P::BottomRight, cell.BottomRight()}, {P::BottomLeft, cell.BottomLeft()},
        };
        for (const auto& [flag, position] : around) {
            if (!HasAnyFlag(advancedDirection, flag)) {
                continue;
            }
            T neighbour = GetItem(position);
            if (!IsEmpty(neighbour)) {
                neighbours.push_back(std::move(neighbour));
            }
        }
        return neighbours;
    }

    // The connected group of `item`: breadth first over GetNeighbors with the same mask, each
    // item once, starting with the item itself.
    std::vector<T> GetAllLinkedItems(const T& item, AdvancedMatrixPosition advancedDirection) const
        requires AdvancedPositionableCell<T>
    {
        std::vector<T> linked;
        if (IsEmpty(item)) {
            return linked;
        }
        linked.push_back(item);
        for (std::size_t next = 0; next < linked.size(); ++next) {
            for (T& neighbour : GetNeighbors(linked[next], advancedDirection)) {
                if (!IsEmpty(neighbour) && std::find(linked.begin(), linked.end(), neighbour) == linked.end()) {
                    linked.push_back(std::move(neighbour));
                }
            }
        }
        return linked;
    }

    // --- Traversals: lazy sequences of cell holders (see AdvancedMatrixTraversal.h). ---

    // Layer by layer from z = 0; column by column from x = 0; each column from y = 0 upwards.
    AdvancedMatrixTraversal<T> GetEnumerator() {
        return Full("GetEnumerator", AdvancedMatrixWalk::Filter::Any, Z(), X(), Y());
    }
    AdvancedMatrixIterator<T> begin() { return GetEnumerator().begin(); }
    std::default_sentinel_t end() { return std::default_sentinel; }

    AdvancedMatrixTraversal<T> Vertical_BTL_LR() { return GetEnumerator(); }
    // As GetEnumerator, with the columns from x = SizeX-1 down to 0.
    AdvancedMatrixTraversal<T> Vertical_BTL_RL() {
        return Full("Vertical_BTL_RL", AdvancedMatrixWalk::Filter::Any, Z(), X(-1), Y());
    }
    // Layer by layer; rows from y = 0 upwards; each row from x = 0 rightwards.
    AdvancedMatrixTraversal<T> Horizontal_BTL_LR() {
        return Full("Horizontal_BTL_LR", AdvancedMatrixWalk::Filter::Any, Z(), Y(), X());
    }
    // Layer by layer; rows from y = 0 upwards; each row from x = SizeX-1 leftwards.
    AdvancedMatrixTraversal<T> Horizontal_BTL_RL() {
        return Full("Horizontal_BTL_RL", AdvancedMatrixWalk::Filter::Any, Z(), Y(), X(-1));
    }
    // GetEnumerator order, only the cells that are filled (or empty) when the pass reaches them.
    AdvancedMatrixTraversal<T> NotNullOnly() {
        return Full("NotNullOnly", AdvancedMatrixWalk::Filter::NotNullOnly, Z(), X(), Y());
    }
    AdvancedMatrixTraversal<T> NullOnly() {
        return Full("NullOnly", AdvancedMatrixWalk::Filter::NullOnly, Z(), X(), Y());
    }

    // Single lines, the start cell first. A start already past the end the line walks towards
    // yields nothing; any other start outside the grid yields nothing and is logged.
    AdvancedMatrixTraversal<T> SingleRowLR(std::int32_t firstX, std::int32_t y, std::int32_t z) {
        return Line("SingleRowLR", {firstX, y, z}, Given(0, 1, firstX));
    }
    AdvancedMatrixTraversal<T> SingleRowRL(std::int32_t firstX, std::int32_t y, std::int32_t z) {
        return Line("SingleRowRL", {firstX, y, z}, Given(0, -1, firstX));
    }
    AdvancedMatrixTraversal<T> SingleColumnBT(std::int32_t x, std::int32_t firstY, std::int32_t z) {
        return Line("SingleColumnBT", {x, firstY, z}, Given(1, 1, firstY));
    }
    AdvancedMatrixTraversal<T> SingleColumnTB(std::int32_t x, std::int32_t firstY, std::int32_t z) {
        return Line("SingleColumnTB", {x, firstY, z}, Given(1, -1, firstY));
    }
    // Rows from firstY downwards; at each row the layers from firstZ upwards.
    AdvancedMatrixTraversal<T> SingleColumnTB_WithZ(std::int32_t x, std::int32_t firstY, std::int32_t firstZ) {
        AdvancedMatrixWalk walk = LineWalk("SingleColumnTB_WithZ", {x, firstY, firstZ}, Given(1, -1, firstY));
        walk.axes[1] = Given(2, 1, firstZ);
        walk.axisCount = 2;
        return {*this, walk};
    }
    AdvancedMatrixTraversal<T> SingleZForward(std::int32_t x, std::int32_t y, std::int32_t firstZ) {
        return Line("SingleZForward", {x, y, firstZ}, Given(2, 1, firstZ));
    }
    AdvancedMatrixTraversal<T> SingleZBackward(std::int32_t x, std::int32_t y, std::int32_t firstZ) {
        return Line("SingleZBackward", {x, y, firstZ}, Given(2, -1, firstZ));
    }

    // Diagonals of a square grid with an odd side (else nothing, and an error is logged):
    // (i, i, z) for i from `first` upwards, and (SizeX-1-i, i, z) for i from `first` downwards.
    AdvancedMatrixTraversal<T> DiagonalLineBLTR(std::int32_t first, std::int32_t z) {
        return Diagonal("DiagonalLineBLTR", AdvancedMatrixWalk::Shape::DiagonalBLTR, first, z, 1);
    }
    AdvancedMatrixTraversal<T> DiagonalLineTLBR(std::int32_t first, std::int32_t z) {
        return Diagonal("DiagonalLineTLBR", AdvancedMatrixWalk::Shape::DiagonalTLBR, first, z, -1);
    }

private:
    static constexpr std::size_t kInvalidCells = std::numeric_limits<std::size_t>::max();

    static bool IsEmpty(const T& cell) { return cell == T{}; }

    // The number of cells of a size, or kInvalidCells for a negative size or one whose cell count
    // does not fit the 32-bit Count.
    static std::size_t CellCount(const AdvancedMatrixVector& size) {
        if (size.x() < 0 || size.y() < 0 || size.z() < 0) {
            return kInvalidCells;
        }
        const std::int64_t cells = std::int64_t{size.x()} * size.y() * size.z();
        return cells > std::numeric_limits<std::int32_t>::max() ? kInvalidCells : static_cast<std::size_t>(cells);
    }

    std::size_t Index(const AdvancedMatrixVector& position) const {
        return (static_cast<std::size_t>(position.x()) * static_cast<std::size_t>(_size.y()) +
                static_cast<std::size_t>(position.y())) *
                   static_cast<std::size_t>(_size.z()) +
               static_cast<std::size_t>(position.z());
    }

    static AdvancedMatrixVector PositionOf(const T& item) requires AdvancedPositionableCell<T> {
        const IAdvancedPositionable& positionable = *item;
        return positionable.curMatrixPosition();
    }

    void SyncPosition(const T& item, const AdvancedMatrixVector& position) {
        if constexpr (AdvancedPositionableCell<T>) {
            if (_isSyncPosition) {
                IAdvancedPositionable& positionable = *item;
                positionable.curMatrixPosition(position);
            }
        }
    }

    using Axis = AdvancedMatrixWalk::Axis;
    static constexpr Axis X(std::int8_t step = 1) { return Whole(0, step); }
    static constexpr Axis Y(std::int8_t step = 1) { return Whole(1, step); }
    static constexpr Axis Z(std::int8_t step = 1) { return Whole(2, step); }
    static constexpr Axis Whole(std::uint8_t coordinate, std::int8_t step) {
        return {coordinate, step, step > 0 ? AdvancedMatrixWalk::Start::Zero : AdvancedMatrixWalk::Start::Last, 0};
    }
    static constexpr Axis Given(std::uint8_t coordinate, std::int8_t step, std::int32_t first) {
        return {coordinate, step, AdvancedMatrixWalk::Start::Given, first};
    }

    AdvancedMatrixTraversal<T> Full(const char* name, AdvancedMatrixWalk::Filter filter, Axis outer, Axis middle,
                                    Axis inner) {
        AdvancedMatrixWalk walk;
        walk.name = name;
        walk.filter = filter;
        walk.axes = {outer, middle, inner};
        walk.axisCount = 3;
        return {*this, walk};
    }

    static AdvancedMatrixWalk LineWalk(const char* name, const AdvancedMatrixVector& origin, Axis axis) {
        AdvancedMatrixWalk walk;
        walk.name = name;
        walk.checkedStart = true;
        walk.axes[0] = axis;
        walk.axisCount = 1;
        walk.origin = origin;
        return walk;
    }

    AdvancedMatrixTraversal<T> Line(const char* name, const AdvancedMatrixVector& origin, Axis axis) {
        return {*this, LineWalk(name, origin, axis)};
    }

    AdvancedMatrixTraversal<T> Diagonal(const char* name, AdvancedMatrixWalk::Shape shape, std::int32_t first,
                                        std::int32_t z, std::int8_t step) {
        AdvancedMatrixWalk walk;
        walk.name = name;
        walk.shape = shape;
        walk.checkedStart = true;
        walk.axes[0] = Given(1, step, first);
        walk.axisCount = 1;
        walk.origin = {0, first, z};
        return {*this, walk};
    }

    bool _isSyncPosition;
    std::vector<T> _data;
    AdvancedMatrixVector _size;
    std::int32_t _count = 0;
    bool _isInitialized = false;
};

} // namespace Tovrik::AdvancedMatrix
