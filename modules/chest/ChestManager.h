#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"

namespace Pennfold::ModuleChest {

// The chest service. Until the chest table and screens are wired in no chest covers any level:
// the check after a completed level only continues the game.
class ChestManager : public Platform::Component {
public:
    // levelCompleted: the number of the level just completed; onCompleted continues the game (it
    // may be empty).
    virtual void CheckChest(std::int32_t /*levelCompleted*/, std::function<void()> onCompleted) {
        if (onCompleted) {
            onCompleted();
        }
    }
};

} // namespace Pennfold::ModuleChest
