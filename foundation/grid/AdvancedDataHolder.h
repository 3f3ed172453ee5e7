#pragma once

#include "foundation/grid/AdvancedMatrixCell.h"
#include "foundation/grid/AdvancedMatrixVector.h"

namespace Tovrik::AdvancedMatrix {

// The handle of one cell: its grid and its position. It stores no item, so `Value` always shows
// the cell's current content, also after the grid was re-initialised (null outside the new size).
// A holder is a small value; traversals make one per step without allocating. It must not outlive
// its grid, which for that reason can be neither copied nor moved.
// Include "foundation/grid/AdvancedMatrix.h" to use it.
template <typename T>
class AdvancedDataHolder {
public:
    AdvancedDataHolder(AdvancedMatrix<T>& manager, const AdvancedMatrixVector& matrixPosition)
        : _manager(&manager), _matrixPosition(matrixPosition) {}

    AdvancedMatrix<T>& manager() const { return *_manager; }
    const AdvancedMatrixVector& matrixPosition() const { return _matrixPosition; }

    // The cell's item (empty outside the grid).
    T Value() const { return _manager->GetItem(_matrixPosition); }
    // Writes the cell through the grid, so counting, syncing and the bounds check apply.
    void Value(const T& value) const { _manager->SetItem(_matrixPosition, value); }

    bool operator==(const AdvancedDataHolder& other) const = default;

private:
    AdvancedMatrix<T>* _manager;
    AdvancedMatrixVector _matrixPosition;
};

} // namespace Tovrik::AdvancedMatrix
