#pragma once

#include <cstdint>

#include "gameplay/items/MapItemBase.h"

namespace Pennfold::Gameplay {

// Fences and barn gates: what they let through depends on the mover's facing.
class MapItem_Construction : public MapItemBase {
public:
    enum class ConstructionType : std::int32_t { fence = 0, gate = 1 };

    MapItemType itemType() const override { return MapItemType::Construction; }
    virtual ConstructionType constructionType() const = 0;
};

} // namespace Pennfold::Gameplay
