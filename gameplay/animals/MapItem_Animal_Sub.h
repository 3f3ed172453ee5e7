#pragma once

#include <functional>
#include <vector>

#include "gameplay/animals/MapItem_Animal.h"

class MapItemClickHandler;

namespace Platform {
class Outline;
}

namespace Pennfold::Gameplay {

// One body cell of an animal: what the item matrix holds for it. It answers for its animal and
// reports a tap on its collider as a tap on the animal.
class MapItem_Animal_Sub : public Platform::CloneableComponent<MapItem_Animal_Sub, MapItem_Animal> {
public:
    using FuncGetCrossable = std::function<bool(AdvancedMatrixDirection fromDirection)>;
    using FuncGetStandable = std::function<bool(AdvancedMatrixDirection fromDirection)>;
    using OnAnimalSubClicked = std::function<void(MapItem_Animal_Sub*)>;

    FuncGetCrossable funcGetCrossable;
    FuncGetStandable funcGetStandable;

    // Links the cell to its animal (only the animal calls it).
    void DoInit(MapItem_Animal* linkedAnimal, RuntimeDataPtr mapItemRuntimeData, OnAnimalSubClicked onAnimalClicked);
    // A body cell is initialised only through its animal.
    void DoInit(RuntimeDataPtr) override {}
    // Places the cell at once; nothing waits for it.
    Platform::Task<void> DoMove(AdvancedMatrixVector iMatrixPosition, Platform::Vector3 tarPos,
                                bool isInstantly = false) override;
    bool GetCrossable(AdvancedMatrixDirection fromDirection) const override;
    bool GetStandable(AdvancedMatrixDirection fromDirection) const override;
    void OnPoolCollectedThis() override;
    void OnPoolPreCollectedThis() override {}
    void RemapReferences(const Platform::ObjectRemap& remap) override;

    void DoRotate180() override;
    AdvancedMatrixVector GetTailPos() const override;
    AdvancedMatrixVector GetAheadMatrixPosition() const override;
    AdvancedMatrixVector GetBehindMatrixPosition() const override;

    // Switches every outline of the cell on or off.
    void DoHighLight(bool value);
    // Taps reach a body cell only through its click handler.
    void OnMouseUpAsButton() override {}

    MapItem_Animal* linkedAnimal() const { return _linkedAnimal.Get(); }

    // Template settings.
    void SetClickHandler(MapItemClickHandler* clickHandler);
    void SetOutlines(const std::vector<Platform::Outline*>& outlines);

private:
    void OnClicked();
    void UnbindClickHandler();

    Platform::Ref<MapItemClickHandler> _clickHandler;
    Platform::Ref<MapItem_Animal> _linkedAnimal;
    OnAnimalSubClicked _onAnimalClicked;
    std::vector<Platform::Ref<Platform::Outline>> _outlines;
};

} // namespace Pennfold::Gameplay
