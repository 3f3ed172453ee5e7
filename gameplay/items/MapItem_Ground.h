#pragma once

#include "gameplay/items/MapItemBase.h"

namespace Pennfold::Gameplay {

// A ground tile: crossed and stood on from anywhere.
class MapItem_Ground : public Platform::CloneableComponent<MapItem_Ground, MapItemBase> {
public:
    MapItemType itemType() const override { return MapItemType::Ground; }
    bool GetCrossable(AdvancedMatrixDirection) const override { return true; }
    bool GetStandable(AdvancedMatrixDirection) const override { return true; }
};

} // namespace Pennfold::Gameplay
