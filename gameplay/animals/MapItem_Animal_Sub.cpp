/*
 * Stands for one body cell of an animal and passes clicks, grid questions and turns on to the
 * animal it is linked to. The animal's DoInit links it and sets the callbacks; without them the
 * cell is neither crossable nor standable, and without a link the tail, ahead and behind cells are
 * NotSet. Pool collection cuts these ties, so a reused sub needs DoInit again.
 */
#include "gameplay/animals/MapItem_Animal_Sub.h"

#include "gameplay/items/MapItemClickHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/world/Outline.h"

namespace Pennfold::Gameplay {

void MapItem_Animal_Sub::SetClickHandler(MapItemClickHandler* clickHandler) {
    _clickHandler = Platform::Ref<MapItemClickHandler>(clickHandler);
}

void MapItem_Animal_Sub::SetOutlines(const std::vector<Platform::Outline*>& outlines) {
    _outlines.clear();
    for (Platform::Outline* outline : outlines) {
        _outlines.emplace_back(outline);
    }
}

void MapItem_Animal_Sub::RemapReferences(const Platform::ObjectRemap& remap) {
    MapItem_Animal::RemapReferences(remap);
    remap.Apply(_clickHandler);
    remap.Apply(_linkedAnimal);
    remap.Apply(_outlines);
}

void MapItem_Animal_Sub::DoInit(MapItem_Animal* linkedAnimal, RuntimeDataPtr mapItemRuntimeData,
                                OnAnimalSubClicked onAnimalClicked) {
    _linkedAnimal = Platform::Ref<MapItem_Animal>(linkedAnimal);
    _mapItemRuntimeData = std::move(mapItemRuntimeData);
    if (linkedAnimal != nullptr) {
        // Taken over so that the name built by the inherited OnSetName shows the animal's kind.
        _animalType = linkedAnimal->animalType();
    }
    _onAnimalClicked = std::move(onAnimalClicked);
    if (MapItemClickHandler* clickHandler = _clickHandler.Get()) {
        // Removes the handler of an earlier DoInit, so one click is not reported twice.
        UnbindClickHandler();
        clickHandler->OnMouseUpAsButtonEvent.Add(this, [self = Platform::Ref<MapItem_Animal_Sub>(this)] {
            if (MapItem_Animal_Sub* sub = self.Get()) {
                sub->OnClicked();
            }
        });
    }
}

Platform::Task<void> MapItem_Animal_Sub::DoMove(AdvancedMatrixVector iMatrixPosition, Platform::Vector3 tarPos,
                                                bool /*isInstantly*/) {
    // The position is an offset from the head, which stays the same while the animal's node
    // slides, so the sub is placed at once.
    PlaceAt(iMatrixPosition, tarPos);
    co_return;
}

bool MapItem_Animal_Sub::GetCrossable(AdvancedMatrixDirection fromDirection) const {
    return funcGetCrossable ? funcGetCrossable(fromDirection) : false;
}

bool MapItem_Animal_Sub::GetStandable(AdvancedMatrixDirection fromDirection) const {
    return funcGetStandable ? funcGetStandable(fromDirection) : false;
}

// Unbinds first, so no click arrives while the link and callbacks are being cleared.
void MapItem_Animal_Sub::OnPoolCollectedThis() {
    UnbindClickHandler();
    _linkedAnimal.Reset();
    _onAnimalClicked = nullptr;
    funcGetCrossable = nullptr;
    funcGetStandable = nullptr;
}

// Turning one cell means turning the whole animal; the inherited version would act on the sub's
// own record.
void MapItem_Animal_Sub::DoRotate180() {
    if (MapItem_Animal* animal = _linkedAnimal.Get()) {
        animal->DoRotate180();
    }
}

// This does not loop back: the animal reads its last sub's curMatrixPosition, not that sub's
// GetTailPos.
MapItem_Animal_Sub::AdvancedMatrixVector MapItem_Animal_Sub::GetTailPos() const {
    const MapItem_Animal* animal = _linkedAnimal.Get();
    return animal != nullptr ? animal->GetTailPos() : AdvancedMatrixVector::NotSet;
}

MapItem_Animal_Sub::AdvancedMatrixVector MapItem_Animal_Sub::GetAheadMatrixPosition() const {
    const MapItem_Animal* animal = _linkedAnimal.Get();
    return animal != nullptr ? animal->GetAheadMatrixPosition() : AdvancedMatrixVector::NotSet;
}

MapItem_Animal_Sub::AdvancedMatrixVector MapItem_Animal_Sub::GetBehindMatrixPosition() const {
    const MapItem_Animal* animal = _linkedAnimal.Get();
    return animal != nullptr ? animal->GetBehindMatrixPosition() : AdvancedMatrixVector::NotSet;
}

void MapItem_Animal_Sub::DoHighLight(bool value) {
    // Outlines that no longer exist are skipped.
    for (const auto& outline : _outlines) {
        if (Platform::Outline* live = outline.Get()) {
            live->SetEnabled(value);
        }
    }
}

void MapItem_Animal_Sub::OnClicked() {
    Platform::Log::Info("[MapItem_Animal_Sub] OnClicked | " + GetGameObject().Name());
    if (_onAnimalClicked) {
        _onAnimalClicked(this);
    }
}

void MapItem_Animal_Sub::UnbindClickHandler() {
    if (MapItemClickHandler* clickHandler = _clickHandler.Get()) {
        // Removes by owner, the key given to Add in DoInit, so other listeners on the same handler
        // stay.
        clickHandler->OnMouseUpAsButtonEvent.RemoveOwner(this);
    }
}

} // namespace Pennfold::Gameplay
