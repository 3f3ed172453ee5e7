#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gameplay/level/LevelConfigDatabase.h"
#include "gameplay/level/LevelContentDatabase.h"
#include "platform/io/Result.h"

namespace Pennfold::ModuleLevel {

// The two level assets as the game ships them in the content folder:
//   levels/LevelConfig.tsv        the level config sheet: a header line of column names, then
//                                 one tab-separated row per level, in level order
//   levels/maps/Level_<n>_<m>.json map m (1 or 2) of level number n, in the tile-map JSON format;
//                                 levels are numbered from 1 without gaps
class ShippedLevelContent {
public:
    static constexpr const char* ConfigSheetPath = "levels/LevelConfig.tsv";
    static constexpr const char* MapsFolder = "levels/maps";

    // "Level_3_1.json" for map 1 of level number 3.
    static std::string MapFileName(int levelNumber, int subLevelNumber);

    // The config asset with the sheet's rows as its shipped rows (and no pairs: those come only
    // from a downloaded sheet). A missing file, or a sheet without rows, fails naming the file.
    static Platform::ValueResult<std::shared_ptr<LevelConfigDatabase>>
    LoadConfigDatabase(std::string_view relativePath = ConfigSheetPath);
    static Platform::ValueResult<std::shared_ptr<LevelConfigDatabase>>
    ConfigDatabaseFromSheet(std::string_view sheet, std::string_view sourceName);

    // The content asset with one pair of map texts per level, level 1 first. The levels are read
    // from 1 up while a map file of the next number exists; a level with only one of its two
    // maps fails naming the missing file, and map files past a gap are logged as unused.
    static Platform::ValueResult<std::shared_ptr<LevelContentDatabase>>
    LoadContentDatabase(std::string_view relativeFolder = MapsFolder);
};

} // namespace Pennfold::ModuleLevel
