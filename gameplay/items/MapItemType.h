#pragma once

#include <cstdint>

namespace Pennfold::Gameplay {

// The kinds of board items; the rules and the board builder compare the values.
enum class MapItemType : std::int32_t {
    Ground = 0,
    Construction = 1,
    Animal = 2,
    Obstacle_animal = 3,
    Attachable = 4,
    Booster = 5,
};

} // namespace Pennfold::Gameplay
