#pragma once

#include "platform/io/RecordType.h"

namespace Pennfold::ModuleLevel {

// What a level map may be, as shipped in "configs/levelmaps". A board costs memory and time per
// cell, so a map past these sizes is refused when it is decoded instead of being built.
struct LevelMapSettings {
    static constexpr const char* ContentPath = "configs/levelmaps";

    int maxColumns = 64;
    int maxRows = 64;

    // The shipped settings; a missing or broken file is logged and the defaults stand, and a size
    // that is not above 0 is replaced by its default.
    static LevelMapSettings Load();
};

PLATFORM_RECORD(LevelMapSettings, "Pennfold.ModuleLevel.LevelMapSettings", FIELD(maxColumns), FIELD(maxRows))

} // namespace Pennfold::ModuleLevel
