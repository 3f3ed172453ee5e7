#pragma once

#include <string>

#include "platform/io/RecordType.h"

namespace Pennfold::ModuleLevel {

// One line of the level config sheet: the settings of one level, read by column name. Empty or
// unreadable cells leave 0 (texts empty); LevelModel applies the defaults when it reads them.
struct LevelRemoteConfig {
    int ID = 0; // read, not used: the line's position decides the level
    std::string linkJson1;
    std::string linkJson2;
    int timeInSeconds = 0;
    int reviveBonusTime = 0;
    int helpBonusTime = 0;
    int helpFreezeTime = 0;
    float camX1 = 0;
    float camZ1 = 0;
    float camSize1 = 0;
    float camX2 = 0;
    float camZ2 = 0;
    float camSize2 = 0;
    float bgX1 = 0;
    float bgZ1 = 0;
    float bgScale1 = 0;
    float bgEulerY1 = 0;
    float bgX2 = 0;
    float bgZ2 = 0;
    float bgScale2 = 0;
    float bgEulerY2 = 0;

    bool operator==(const LevelRemoteConfig&) const = default;
};

PLATFORM_RECORD(LevelRemoteConfig, "Pennfold.ModuleLevel.LevelRemoteConfig", FIELD(ID), FIELD(linkJson1),
                FIELD(linkJson2), FIELD(timeInSeconds), FIELD(reviveBonusTime), FIELD(helpBonusTime),
                FIELD(helpFreezeTime), FIELD(camX1), FIELD(camZ1), FIELD(camSize1), FIELD(camX2), FIELD(camZ2),
                FIELD(camSize2), FIELD(bgX1), FIELD(bgZ1), FIELD(bgScale1), FIELD(bgEulerY1), FIELD(bgX2),
                FIELD(bgZ2), FIELD(bgScale2), FIELD(bgEulerY2))

} // namespace Pennfold::ModuleLevel
