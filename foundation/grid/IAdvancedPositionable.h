#pragma once

#include "foundation/grid/AdvancedMatrixVector.h"

namespace Tovrik::AdvancedMatrix {

// An item that knows its own cell. A grid with position syncing writes it when the item enters
// or leaves a cell; the neighbour queries read it.
class IAdvancedPositionable {
public:
    virtual void curMatrixPosition(const AdvancedMatrixVector& position) = 0;
    virtual AdvancedMatrixVector curMatrixPosition() const = 0;

    virtual ~IAdvancedPositionable() = default;
};

} // namespace Tovrik::AdvancedMatrix
