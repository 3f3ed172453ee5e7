#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "foundation/grid/AdvancedDataHolder.h"
#include "foundation/grid/AdvancedMatrixLog.h"
#include "foundation/grid/AdvancedMatrixVector.h"

namespace Tovrik::AdvancedMatrix {

// The recipe of one traversal: up to three nested loops (outermost first) over the cell
// coordinates, each stepping +1 or -1 until it leaves the grid's current size, plus fixed
// coordinates for the rest. Nothing is evaluated when a recipe is made.
struct AdvancedMatrixWalk {
    enum class Start : std::uint8_t {
        Zero,   // 0
        Last,   // size - 1, read when the loop (re)starts
        Given,  // the traversal's argument
    };
    enum class Shape : std::uint8_t {
        Straight,      // the loop coordinates are the cell
        DiagonalBLTR,  // loop i on y: cell (i, i, z)
        DiagonalTLBR,  // loop i on y: cell (SizeX-1-i, i, z)
    };
    enum class Filter : std::uint8_t { Any, NotNullOnly, NullOnly };

    struct Axis {
        std::uint8_t coordinate = 0;  // 0 x, 1 y, 2 z
        std::int8_t step = 1;
        Start start = Start::Zero;
        std::int32_t first = 0;
    };

    const char* name = "";
    Shape shape = Shape::Straight;
    Filter filter = Filter::Any;
    // Single-line traversals: a start past the end the line walks towards yields nothing; any
    // other start outside the grid is refused with a log line.
    bool checkedStart = false;
    std::uint8_t axisCount = 0;
    std::array<Axis, 3> axes{};
    AdvancedMatrixVector origin;  // the fixed coordinates
};

// One pass over a traversal. Each step reads the grid's current size and content, so cells
// changed ahead of the cursor are seen as they are when reached; a cell outside the current size
// is never handed out, even when the grid is re-initialised during the pass.
template <typename T>
class AdvancedMatrixIterator {
public:
    using value_type = AdvancedDataHolder<T>;
    using reference = AdvancedDataHolder<T>;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;
    using iterator_category = std::input_iterator_tag;

    AdvancedMatrixIterator() = default;

    AdvancedMatrixIterator(AdvancedMatrix<T>* grid, const AdvancedMatrixWalk& walk) : _grid(grid), _walk(walk) {
        _ended = !Begin();
    }

    AdvancedDataHolder<T> operator*() const { return AdvancedDataHolder<T>(*_grid, _position); }

    AdvancedMatrixIterator& operator++() {
        if (!_ended) {
            Step(Inner());
            _ended = !Seek(Inner());
        }
        return *this;
    }

    AdvancedMatrixIterator operator++(int) {
        AdvancedMatrixIterator before = *this;
        ++*this;
        return before;
    }

    bool operator==(std::default_sentinel_t) const { return _ended; }

private:
    using Walk = AdvancedMatrixWalk;

    int Inner() const { return _walk.axisCount - 1; }

    std::int32_t SizeOf(std::uint8_t coordinate) const {
        const AdvancedMatrixVector size = _grid->Size();
        return coordinate == 0 ? size.x() : coordinate == 1 ? size.y() : size.z();
    }

    bool InBound(int axisIndex) const {
        const Walk::Axis& axis = _walk.axes[axisIndex];
        const std::int32_t value = _cursor[axis.coordinate];
        return axis.step > 0 ? value < SizeOf(axis.coordinate) : value >= 0;
    }

    void Reset(int axisIndex) {
        const Walk::Axis& axis = _walk.axes[axisIndex];
        switch (axis.start) {
            case Walk::Start::Zero: _cursor[axis.coordinate] = 0; break;
            case Walk::Start::Last: _cursor[axis.coordinate] = SizeOf(axis.coordinate) - 1; break;
            case Walk::Start::Given: _cursor[axis.coordinate] = axis.first; break;
        }
    }

    // Only called on an axis that was inside its bound, so the value never overflows.
    void Step(int axisIndex) {
        const Walk::Axis& axis = _walk.axes[axisIndex];
        _cursor[axis.coordinate] += axis.step;
    }

    AdvancedMatrixVector Derive() const {
        switch (_walk.shape) {
            case Walk::Shape::DiagonalBLTR: return {_cursor[1], _cursor[1], _cursor[2]};
            case Walk::Shape::DiagonalTLBR: return {SizeOf(0) - 1 - _cursor[1], _cursor[1], _cursor[2]};
            case Walk::Shape::Straight: break;
        }
        return {_cursor[0], _cursor[1], _cursor[2]};
    }

    bool Accept(const AdvancedMatrixVector& position) const {
        if (_grid->IsOutOfSize(position)) {
            return false;
        }
        switch (_walk.filter) {
            case Walk::Filter::NotNullOnly: return !(_grid->GetItem(position) == T{});
            case Walk::Filter::NullOnly: return _grid->GetItem(position) == T{};
            case Walk::Filter::Any: break;
        }
        return true;
    }

    bool Begin() {
        if (_grid == nullptr || !_grid->isInitialized() || _walk.axisCount == 0) {
            return false;
        }
        _cursor = {_walk.origin.x(), _walk.origin.y(), _walk.origin.z()};
        if (_walk.shape != Walk::Shape::Straight) {
            const AdvancedMatrixVector size = _grid->Size();
            if (size.y() != size.x() || size.y() % 2 == 0) {
                detail::LogDiagonalShape(_walk.name, size);
                return false;
            }
        }
        if (_walk.checkedStart) {
            for (int axis = 0; axis < _walk.axisCount; ++axis) {
                Reset(axis);
                if (!InBound(axis)) {
                    return false;
                }
            }
            const AdvancedMatrixVector start = Derive();
            if (_grid->IsOutOfSize(start)) {
                detail::LogStartOutOfSize(_walk.name, start, _grid->Size());
                return false;
            }
        }
        Reset(0);
        return Seek(0);
    }

    // Runs the nested loops from the axis that just changed until they rest on an accepted cell
    // (true) or the outermost loop ends (false).
    bool Seek(int axis) {
        while (true) {
            while (true) {
                if (InBound(axis)) {
                    if (axis == Inner()) {
                        break;
                    }
                    ++axis;
                    Reset(axis);
                } else {
                    if (axis == 0) {
                        return false;
                    }
                    --axis;
                    Step(axis);
                }
            }
            _position = Derive();
            if (Accept(_position)) {
                return true;
            }
            Step(axis);
        }
    }

    AdvancedMatrix<T>* _grid = nullptr;
    AdvancedMatrixWalk _walk;
    std::array<std::int32_t, 3> _cursor{};
    AdvancedMatrixVector _position;
    bool _ended = true;
};

// A lazily evaluated sequence of cell holders. Every `begin()` starts a new, independent pass.
template <typename T>
class AdvancedMatrixTraversal {
public:
    AdvancedMatrixTraversal(AdvancedMatrix<T>& grid, const AdvancedMatrixWalk& walk) : _grid(&grid), _walk(walk) {}

    AdvancedMatrixIterator<T> begin() const { return AdvancedMatrixIterator<T>(_grid, _walk); }
    std::default_sentinel_t end() const { return std::default_sentinel; }

private:
    AdvancedMatrix<T>* _grid;
    AdvancedMatrixWalk _walk;
};

} // namespace Tovrik::AdvancedMatrix
