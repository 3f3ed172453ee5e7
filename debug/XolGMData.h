#pragma once

#include <string>

#include "debug/GMDataCacher.h"
#include "platform/io/RecordType.h"

namespace Tovrik::ModuleGMTool2 {

// The debug tool's switches. All are off by default; readers see them on only in a run in which
// the tool was opened (GMTool2 hands out a fresh all-off record while it is closed).
class XolGMData : public GMDataCacher {
public:
    bool isAllwayShowGMTool = false; // open the tool at every start
    bool isSkipTutorial = false;     // every tutorial counts as done
    bool isUseLocalTime = false;     // game time from the device clock
    bool isRemoteConfig = false;     // download level and chest tables and level maps

    std::string ToJson() const override;

    // Callback of the first switch: stores the always-show flag for the next start.
    void SetAlwayShowGMTool();
};

PLATFORM_RECORD(
    XolGMData, "Tovrik.ModuleGMTool2.XolGMData",
    FIELD(isAllwayShowGMTool).Mark("GMToogle", "Alway Show GMTool2").Callback("SetAlwayShowGMTool"),
    FIELD(isSkipTutorial).Mark("GMToogle"), FIELD(isUseLocalTime).Mark("GMToogle"),
    FIELD(isRemoteConfig).Mark("GMToogle"), METHOD(SetAlwayShowGMTool))

} // namespace Tovrik::ModuleGMTool2
