#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gameplay/level/LevelMapData.h"
#include "gameplay/level/LevelMapSettings.h"
#include "platform/io/Result.h"

namespace Pennfold::ModuleLevel {

// The outcome of decoding one map text: the map when the text passed every check, else nullptr
// and a message naming the map and the fault.
struct LevelMapLoadResult {
    std::shared_ptr<const LevelMapData> levelMapData;
    Platform::Result result;

    explicit operator bool() const { return result.ok; }
};

class LevelHelper {
public:
    // A check of a decoded map against what its ids stand for (animal bodies inside the grid,
    // item layers below the layer count), installed by whoever owns the item catalogue. It runs
    // after the structural checks, before the map is handed out; a failure names the fault.
    using MapContentCheck = std::function<Platform::Result(const LevelMapData&)>;

    // Decodes a level map JSON text into a grid of map ids. The text is validated first: it must
    // be a JSON object whose `layers` is a non-empty array; every layer must have the first
    // layer's width and height, both above 0 and within the size limit of the map settings, and a
    // `data` array of exactly width x height 32-bit integers; then the content check, when one is
    // installed, must pass. A text that
    // fails is not decoded: one error line names `mapName` and the fault, and the result carries
    // the same message.
    static LevelMapLoadResult DoLoadData(std::string_view textAsset, std::string_view mapName = "map");

    // The same checks and decoding without the log line; the message names only the fault.
    static LevelMapLoadResult Decode(std::string_view textAsset);

    // The name of a level's map in messages: "Level 3-1" for map 1 of level number 3.
    static std::string MapName(int levelNumber, int subLevelNumber);

    // Installs (or, with an empty function, removes) the content check.
    static void SetMapContentCheck(MapContentCheck check);

    // The size limit maps are decoded with (the defaults of LevelMapSettings until set).
    static void SetMapSettings(const LevelMapSettings& settings);
    static const LevelMapSettings& MapSettings();

private:
    static MapContentCheck& ContentCheck();
    static LevelMapSettings& Settings();
};

} // namespace Pennfold::ModuleLevel
