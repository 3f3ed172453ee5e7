#pragma once

#include <cstdint>

#include "gameplay/items/MapItemBase.h"

namespace Pennfold::Gameplay {

// Keys and locks: they lie on another item's cell and never stop a mover.
class MapItem_Attachable_Base : public MapItemBase {
public:
    enum class AttachableType : std::int32_t { key = 0, key_Lock = 1 };

    MapItemType itemType() const override { return MapItemType::Attachable; }
    virtual AttachableType attachableTypeType() const = 0;
    bool GetCrossable(AdvancedMatrixDirection) const override { return true; }
    bool GetStandable(AdvancedMatrixDirection) const override { return true; }
};

} // namespace Pennfold::Gameplay
