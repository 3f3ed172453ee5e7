#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/grid/AdvancedMatrixDirection.h"
#include "foundation/grid/AdvancedMatrixVector.h"
#include "foundation/grid/IAdvancedPositionable.h"
#include "foundation/pool/IItemPoolable.h"
#include "foundation/pool/PoolTypes.h"
#include "gameplay/items/MapItemRuntimeData.h"
#include "gameplay/items/MapItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/Task.h"

namespace Pennfold::Gameplay {

// Everything that stands on the board. Items hold no rules: the board builder places, moves and
// removes them, and the move rules ask them whether an animal may cross. Each item is taken from
// and returned to the object pool of its map id, so every kind resets its run-time state in
// DoInit or in its pool hooks.
class MapItemBase : public Platform::Component,
                    public Tovrik::Pooling::IItemPoolable<MapItemBase>,
                    public Tovrik::AdvancedMatrix::IAdvancedPositionable {
public:
    using AdvancedMatrixDirection = Tovrik::AdvancedMatrix::AdvancedMatrixDirection;
    using AdvancedMatrixVector = Tovrik::AdvancedMatrix::AdvancedMatrixVector;
    using ItemPoolState = Tovrik::Pooling::ItemPoolState;
    using RuntimeDataPtr = std::shared_ptr<MapItemRuntimeData>;

    // Template settings.
    AdvancedMatrixDirection mapItemDirectionDefault() const { return _mapItemDirection; }
    void SetMapItemDirectionDefault(AdvancedMatrixDirection direction) { _mapItemDirection = direction; }
    Platform::Vector3 positionOffset() const { return _positionOffset; }
    void SetPositionOffset(Platform::Vector3 offset) { _positionOffset = offset; }
    // The objects that occupy board cells for this item: a single-cell item lists itself, an
    // animal its body cells. Destroyed entries are left out.
    std::vector<MapItemBase*> relatedMapItems() const;
    void SetRelatedMapItems(const std::vector<MapItemBase*>& items);

    const RuntimeDataPtr& mapItemRuntimeData() const { return _mapItemRuntimeData; }

    // The record's cell (an item without a record reads NotSet and ignores writes).
    void curMatrixPosition(const AdvancedMatrixVector& position) override;
    AdvancedMatrixVector curMatrixPosition() const override;
    AdvancedMatrixDirection curMatrixDirection() const;
    void curMatrixDirection(AdvancedMatrixDirection direction);
    std::int32_t curMapItemID() const;
    void curMapItemID(std::int32_t id);
    Platform::Vector3 curLocalPosition() const;
    void curLocalPosition(Platform::Vector3 position);

    virtual MapItemType itemType() const = 0;
    // Stores the record and places the item at the record's cell at once.
    virtual void DoInit(RuntimeDataPtr mapItemRuntimeData);
    // Places the item at once whatever isInstantly says; the task ends at the end of the frame.
    virtual Platform::Task<void> DoMove(AdvancedMatrixVector iMatrixPosition, Platform::Vector3 tarPos,
                                        bool isInstantly = false);
    virtual bool GetCrossable(AdvancedMatrixDirection fromDirection) const = 0;
    virtual bool GetStandable(AdvancedMatrixDirection fromDirection) const = 0;
    // Names the scene object "Class|Direction|(x,y,z)", to tell items apart while debugging.
    virtual void OnSetName();

    void OnPoolCreatedThis() override {}
    void OnPoolProvidedThis() override {}
    void OnPoolCollectedThis() override {}
    void OnPoolPreDestroyThis() override {}
    void OnPoolPreCollectedThis() override {}
    void OnPoolDestroyedThis() override {}

    // Points the related items at their copies in a cloned item.
    void RemapReferences(const Platform::ObjectRemap& remap) override;

protected:
    MapItemBase() = default;
    // A copy (the pool copies its template) takes the template settings; the record and what
    // the pool stores start empty, for the pool to fill.
    MapItemBase(const MapItemBase& other);

    // Writes the record and the node's local position (tarPos plus the offset) and renames.
    void PlaceAt(const AdvancedMatrixVector& iMatrixPosition, Platform::Vector3 tarPos);
    // A record to write into, made empty when the item has none yet.
    MapItemRuntimeData& EnsureRuntimeData();

    RuntimeDataPtr _mapItemRuntimeData;

private:
    AdvancedMatrixDirection _mapItemDirection = AdvancedMatrixDirection::None;
    Platform::Vector3 _positionOffset;
    std::vector<Platform::Ref<MapItemBase>> _relatedMapItems;
};

} // namespace Pennfold::Gameplay
