/*
 * Names the five kinds of help and registers them, so that a value can be converted to its member
 * name.
 */
#pragma once

#include <cstdint>

#include "platform/io/EnumType.h"

namespace Pennfold::ModuleHelp {

enum class HelpType : std::int32_t { undo = 0, addTime = 1, freezeTime = 2, removeItem = 3, revive = 4 };

PLATFORM_ENUM(HelpType, "Pennfold.ModuleHelp.HelpType", ENUM_VALUE(undo), ENUM_VALUE(addTime),
              ENUM_VALUE(freezeTime), ENUM_VALUE(removeItem), ENUM_VALUE(revive))

} // namespace Pennfold::ModuleHelp
