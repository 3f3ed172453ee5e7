#pragma once

#include <cstdint>

#include "platform/io/EnumType.h"

namespace Pennfold::ModuleChest {

// What one chest reward grants: coins or one of the helps.
enum class ChestRewardType : std::int32_t { coin = 0, helpUndo = 1, helpFreeze = 2, helpRemoveItem = 3, helpRevive = 4 };

PLATFORM_ENUM(ChestRewardType, "Pennfold.ModuleChest.ChestRewardType", ENUM_VALUE(coin), ENUM_VALUE(helpUndo),
              ENUM_VALUE(helpFreeze), ENUM_VALUE(helpRemoveItem), ENUM_VALUE(helpRevive))

} // namespace Pennfold::ModuleChest
