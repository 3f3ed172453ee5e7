#pragma once

#include <cstdint>

#include "foundation/grid/AdvancedMatrixDirection.h"
#include "foundation/grid/AdvancedMatrixVector.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Pennfold::Gameplay {

class MapItemBase;

// What one placed item (or one animal body cell) is: its map id, facing, cell and position in its
// layer container. It outlives the item object: the rules keep it to put a removed item back, so
// it is shared (std::shared_ptr) and holds the item only through a handle that cannot dangle.
class MapItemRuntimeData {
public:
    using AdvancedMatrixDirection = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    using AdvancedMatrixVector = Tovrik::AdvancedMatrix::AdvancedMatrixVector;

    MapItemRuntimeData() = default;
    MapItemRuntimeData(std::int32_t mapItemID, AdvancedMatrixDirection direction, AdvancedMatrixVector matrixPosition,
                       Platform::Vector3 localPosition)
        : _curMapItemID(mapItemID), _mapItemDirection(direction), _matrixPosition(matrixPosition),
          _curLocalPosition(localPosition) {}

    std::int32_t curMapItemID() const { return _curMapItemID; }
    void curMapItemID(std::int32_t value) { _curMapItemID = value; }
    AdvancedMatrixDirection mapItemDirection() const { return _mapItemDirection; }
    void mapItemDirection(AdvancedMatrixDirection value) { _mapItemDirection = value; }
    const AdvancedMatrixVector& matrixPosition() const { return _matrixPosition; }
    void matrixPosition(const AdvancedMatrixVector& value) { _matrixPosition = value; }
    Platform::Vector3 curLocalPosition() const { return _curLocalPosition; }
    void curLocalPosition(Platform::Vector3 value) { _curLocalPosition = value; }

    // The item standing for this record now; none while it is off the board (or destroyed).
    MapItemBase* curMapItemBase() const { return _curMapItemBase.Get(); }
    // Stores the item only when it differs from the stored one.
    void SetMapItemBase(MapItemBase* value);

private:
    std::int32_t _curMapItemID = 0;
    AdvancedMatrixDirection _mapItemDirection = AdvancedMatrixDirection::None;
    AdvancedMatrixVector _matrixPosition;
    Platform::Vector3 _curLocalPosition;
    Platform::Ref<MapItemBase> _curMapItemBase;
};

} // namespace Pennfold::Gameplay
