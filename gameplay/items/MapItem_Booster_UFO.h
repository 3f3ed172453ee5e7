#pragma once

#include "gameplay/items/MapItem_Booster_Base.h"

namespace Pennfold::Gameplay {

// The UFO booster: tapping it takes one food item or animal off the board.
class MapItem_Booster_UFO : public Platform::CloneableComponent<MapItem_Booster_UFO, MapItem_Booster_Base> {
public:
    BoosterType boosterType() const override { return BoosterType::Remove_Obstacle_Or_Animal; }
};

} // namespace Pennfold::Gameplay
