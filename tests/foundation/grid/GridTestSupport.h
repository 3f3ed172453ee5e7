#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "foundation/grid/AdvancedMatrix.h"

namespace Tovrik::AdvancedMatrix {

// Lets gtest print cells in failure messages.
inline void PrintTo(const AdvancedMatrixVector& vector, std::ostream* out) { *out << vector.ToString(); }

} // namespace Tovrik::AdvancedMatrix

namespace GridTest {

using Tovrik::AdvancedMatrix::AdvancedMatrix;
using Tovrik::AdvancedMatrix::AdvancedMatrixVector;
using Tovrik::AdvancedMatrix::IAdvancedPositionable;

// A board item that remembers where the grid last put it. It starts at a marker cell so that a
// write of NotSet can be told from "never written".
struct TestItem : IAdvancedPositionable {
    static constexpr AdvancedMatrixVector kNeverWritten{99, 99, 99};

    explicit TestItem(int id = 0) : id(id) {}

    void curMatrixPosition(const AdvancedMatrixVector& value) override {
        position = value;
        ++writes;
    }
    AdvancedMatrixVector curMatrixPosition() const override { return position; }

    int id;
    AdvancedMatrixVector position = kNeverWritten;
    int writes = 0;
};

using ItemGrid = AdvancedMatrix<TestItem*>;

// The cells a traversal yields, read to its end.
template <typename Range>
std::vector<AdvancedMatrixVector> Cells(Range&& range) {
    std::vector<AdvancedMatrixVector> cells;
    for (const auto& holder : range) {
        cells.push_back(holder.matrixPosition());
    }
    return cells;
}

} // namespace GridTest
