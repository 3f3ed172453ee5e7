#pragma once

#include <cstdint>
#include <string>

#include "platform/io/EnumType.h"

namespace Pennfold::Gameplay {

// The running level's state, shared through GameControllerRuntimeData.
enum class GameController_State : std::int32_t {
    none = 0,             // the shared state's initial value; never set by the game
    init = 1,             // the controller's creation step is running
    ready = 2,            // pieces initialised, events registered
    downloadingLevel = 3, // the level's map files are downloading
    playing = 4,          // the clock counts, taps move animals, helps can be used
    waitForAnimal = 5,    // an animal is walking; animal taps still count; the clock stands
    waitForUFO = 6,       // a UFO waits for its target; the clock stands
    pause = 7,            // the pause screen is up
    lose = 8,             // the clock ran out
    finish = 9,           // the sub-level is won
};

PLATFORM_ENUM(GameController_State, "Pennfold.Gameplay.GameController_State", ENUM_VALUE(none),
              ENUM_VALUE(init), ENUM_VALUE(ready), ENUM_VALUE(downloadingLevel), ENUM_VALUE(playing),
              ENUM_VALUE(waitForAnimal), ENUM_VALUE(waitForUFO), ENUM_VALUE(pause), ENUM_VALUE(lose),
              ENUM_VALUE(finish))

// Why a sub-level was lost; picks the revive popup's icon and title.
enum class GameController_LoseReason : std::int32_t { Unmovable = 0, Timeout = 1 };

PLATFORM_ENUM(GameController_LoseReason, "Pennfold.Gameplay.GameController_LoseReason", ENUM_VALUE(Unmovable),
              ENUM_VALUE(Timeout))

// The member name ("playing"), as logs and the board simulator print it.
inline std::string ToString(GameController_State state) {
    return Platform::EnumTypeOf<GameController_State>().ToText(static_cast<std::int64_t>(state));
}

} // namespace Pennfold::Gameplay
