#pragma once

#include <cstdint>
#include <string>

#include "platform/io/RecordType.h"

namespace Pennfold::ModuleChest {

// One line of the chest table: a chest over the levels startLevel to endLevel (1-based, both
// included) and its reward list ("coin-50|helpUndo-2").
struct ChestRemoteConfig {
    std::int32_t startLevel = 0;
    std::int32_t endLevel = 0;
    std::string rewards;

    bool operator==(const ChestRemoteConfig&) const = default;
};

PLATFORM_RECORD(ChestRemoteConfig, "Pennfold.ModuleChest.ChestRemoteConfig", FIELD(startLevel), FIELD(endLevel),
                FIELD(rewards))

} // namespace Pennfold::ModuleChest
