#pragma once

#include <cstdint>
#include <string>

#include "platform/io/RecordType.h"

namespace Tovrik::ModuleGMTool2 {

// The debug tool's scene settings, as shipped in "configs/debugtool": the opener's tap code (its
// digits name the opener's buttons 1 to 4) and timeout, the build number beside the version, and
// the coins the home screen's debug button adds.
struct DebugToolSettings {
    static constexpr const char* ContentPath = "configs/debugtool";

    std::string passWord = "32413142";
    float timeout = 7;
    std::string buildNumber = "1";
    std::int32_t homeCoinAmount = 100;

    // The shipped settings; a missing or broken file is logged and the defaults stand for what
    // could not be read.
    static DebugToolSettings Load();
};

PLATFORM_RECORD(DebugToolSettings, "Tovrik.ModuleGMTool2.DebugToolSettings", FIELD(passWord), FIELD(timeout),
                FIELD(buildNumber), FIELD(homeCoinAmount))

} // namespace Tovrik::ModuleGMTool2
