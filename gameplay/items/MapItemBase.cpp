/*
 * Keeps an item's shared record and its scene node in step. DoInit stores the record and calls
 * DoMove, which goes through PlaceAt to write the record, move the node and rename it. Without a
 * record the getters give neutral values and the setters do nothing, while PlaceAt makes one
 * through EnsureRuntimeData. The cur... setters change the record alone, so the node keeps its
 * place and name until PlaceAt or OnSetName runs.
 */
#include "gameplay/items/MapItemBase.h"

#include <string>

#include "gameplay/items/DirectionName.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeName.h"

namespace Pennfold::Gameplay {

// _mapItemRuntimeData is absent from the list and so starts null; copying the shared pointer would
// let two items overwrite each other's cell.
MapItemBase::MapItemBase(const MapItemBase& other)
    : Platform::Component(other), Tovrik::Pooling::IItemPoolable<MapItemBase>(), Tovrik::AdvancedMatrix::IAdvancedPositionable(),
      _mapItemDirection(other._mapItemDirection), _positionOffset(other._positionOffset),
      _relatedMapItems(other._relatedMapItems) {}

void MapItemBase::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_relatedMapItems);
}

// Skipped entries make the result shorter than the stored list, so an index into one need not fit
// the other.
std::vector<MapItemBase*> MapItemBase::relatedMapItems() const {
    std::vector<MapItemBase*> items;
    items.reserve(_relatedMapItems.size());
    for (const auto& item : _relatedMapItems) {
        if (MapItemBase* live = item.Get()) {
            items.push_back(live);
        }
    }
    return items;
}

void MapItemBase::SetRelatedMapItems(const std::vector<MapItemBase*>& items) {
    _relatedMapItems.clear();
    for (MapItemBase* item : items) {
        _relatedMapItems.emplace_back(item);
    }
}

void MapItemBase::curMatrixPosition(const AdvancedMatrixVector& position) {
    if (_mapItemRuntimeData) {
        _mapItemRuntimeData->matrixPosition(position);
    }
}

MapItemBase::AdvancedMatrixVector MapItemBase::curMatrixPosition() const {
    return _mapItemRuntimeData ? _mapItemRuntimeData->matrixPosition() : AdvancedMatrixVector::NotSet;
}

MapItemBase::AdvancedMatrixDirection MapItemBase::curMatrixDirection() const {
    return _mapItemRuntimeData ? _mapItemRuntimeData->mapItemDirection() : AdvancedMatrixDirection::None;
}

void MapItemBase::curMatrixDirection(AdvancedMatrixDirection direction) {
    if (_mapItemRuntimeData) {
        _mapItemRuntimeData->mapItemDirection(direction);
    }
}

std::int32_t MapItemBase::curMapItemID() const {
    // 0 is also the id of a fresh record, so it does not tell whether a record exists.
    return _mapItemRuntimeData ? _mapItemRuntimeData->curMapItemID() : 0;
}

void MapItemBase::curMapItemID(std::int32_t id) {
    if (_mapItemRuntimeData) {
        _mapItemRuntimeData->curMapItemID(id);
    }
}

Platform::Vector3 MapItemBase::curLocalPosition() const {
    return _mapItemRuntimeData ? _mapItemRuntimeData->curLocalPosition() : Platform::Vector3();
}

void MapItemBase::curLocalPosition(Platform::Vector3 position) {
    if (_mapItemRuntimeData) {
        _mapItemRuntimeData->curLocalPosition(position);
    }
}

void MapItemBase::DoInit(RuntimeDataPtr mapItemRuntimeData) {
    _mapItemRuntimeData = std::move(mapItemRuntimeData);
    // A null argument is accepted: the item then gets an empty record and is placed by its
    // defaults.
    MapItemRuntimeData& record = EnsureRuntimeData();
    // The record's own values go in, so PlaceAt writes them back unchanged and only the node
    // changes.
    DoMove(record.matrixPosition(), record.curLocalPosition(), true).Forget("MapItemBase.DoInit");
}

Platform::Task<void> MapItemBase::DoMove(AdvancedMatrixVector iMatrixPosition, Platform::Vector3 tarPos,
                                         bool /*isInstantly*/) {
    PlaceAt(iMatrixPosition, tarPos);
    // The token ends the wait quietly should the item be destroyed before the frame ends.
    co_await Platform::Tasks::EndOfFrame(Platform::CancellationToken::FromObject(*this));
}

void MapItemBase::OnSetName() {
    // typeid on the dereferenced pointer gives the run-time class, so a derived item is named
    // after its own class.
    GetGameObject().SetName(Platform::ShortTypeName(typeid(*this)) + "|" + DirectionName(curMatrixDirection()) + "|" +
                            curMatrixPosition().ToString());
}

void MapItemBase::PlaceAt(const AdvancedMatrixVector& iMatrixPosition, Platform::Vector3 tarPos) {
    MapItemRuntimeData& record = EnsureRuntimeData();
    record.matrixPosition(iMatrixPosition);
    record.curLocalPosition(tarPos);
    // The offset goes to the node only. With x 2 and offset 0.5 the node stands at 2.5 and the
    // record keeps 2, so placing again from the record gives 2.5 and not 3.
    GetTransform().SetLocalPosition(tarPos + _positionOffset);
    // Comes last because the name is read back from the record.
    OnSetName();
}

MapItemRuntimeData& MapItemBase::EnsureRuntimeData() {
    if (!_mapItemRuntimeData) {
        _mapItemRuntimeData = std::make_shared<MapItemRuntimeData>();
    }
    return *_mapItemRuntimeData;
}

} // namespace Pennfold::Gameplay
