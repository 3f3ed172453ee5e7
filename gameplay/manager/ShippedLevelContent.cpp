/*
 * Builds the config and content databases from files in the content folder. The sheet path reads
 * one text, parses its tab-separated rows and writes them into a new config database through JSON,
 * while the map path walks level numbers upwards and gathers two texts for each. Both return a
 * result that holds either a finished database or a message, so a caller never receives a
 * half-filled one. The two loads share no state and can run in either order.
 */
#include "gameplay/manager/ShippedLevelContent.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "foundation/table/TinyReader.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/TextValue.h"

namespace Pennfold::ModuleLevel {

namespace {

using ConfigResult = Platform::ValueResult<std::shared_ptr<LevelConfigDatabase>>;
using ContentResult = Platform::ValueResult<std::shared_ptr<LevelContentDatabase>>;

// Adds a slash only where one is needed: levels/maps and levels/maps/ both give
// levels/maps/Level_1_1.json, and an empty folder gives the bare file name.
std::string Joined(std::string_view folder, const std::string& fileName) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path + fileName;
}

} // namespace

std::string ShippedLevelContent::MapFileName(int levelNumber, int subLevelNumber) {
    return "Level_" + std::to_string(levelNumber) + "_" + std::to_string(subLevelNumber) + ".json";
}

ConfigResult ShippedLevelContent::ConfigDatabaseFromSheet(std::string_view sheet,
                                                          std::string_view sourceName) {
    // A byte order mark left in place would become part of the first column's name in the header
    // line, so it is stripped before parsing.
    std::optional<std::vector<LevelRemoteConfig>> rows = TinyReader::Load<LevelRemoteConfig>(
        Platform::TextValue::WithoutByteOrderMark(sheet), TinyReader::Tab);
    if (!rows || rows->empty()) {
        return ConfigResult::Failure("The level config sheet " + std::string(sourceName) +
                                     " holds no level rows");
    }
    // The asset's rows have no setter of their own: the shipped state is written through its
    // record description, which leaves the download pairs empty.
    Platform::JsonValue rowsJson = Platform::JsonValue::array();
    for (const LevelRemoteConfig& row : *rows) {
        rowsJson.push_back(Platform::JsonRecord::ToJson(row));
    }
    Platform::JsonValue asset = Platform::JsonValue::object();
    // The key has to match the field name in the database's record description, or the rows would
    // not reach it.
    asset["_allLevelRemoteConfigs"] = std::move(rowsJson);
    auto database = std::make_shared<LevelConfigDatabase>();
    Platform::JsonReadResult read = Platform::JsonRecord::ReadJson(asset, *database);
    if (!read.ok) {
        return ConfigResult::Failure("The level config sheet " + std::string(sourceName) +
                                     " could not be taken in: " + read.message);
    }
    return ConfigResult::Success(std::move(database));
}

ConfigResult ShippedLevelContent::LoadConfigDatabase(std::string_view relativePath) {
    Platform::ValueResult<std::string> text = Platform::ContentFolder::LoadText(relativePath);
    if (!text.ok) {
        return ConfigResult::Failure("The level config sheet " + std::string(relativePath) +
                                     " could not be read: " + text.message);
    }
    return ConfigDatabaseFromSheet(text.value, relativePath);
}

ContentResult ShippedLevelContent::LoadContentDatabase(std::string_view relativeFolder) {
    std::vector<LevelDataPair> pairs;
    std::set<std::string> used;
    // The loop has no upper bound of its own; with maps for levels 1, 2 and 4 it stops at 3 and
    // yields two pairs, so level 4 is not loaded.
    for (int levelNumber = 1;; ++levelNumber) {
        const std::string map1 = Joined(relativeFolder, MapFileName(levelNumber, 1));
        const std::string map2 = Joined(relativeFolder, MapFileName(levelNumber, 2));
        const bool has1 = Platform::ContentFolder::Exists(map1);
        const bool has2 = Platform::ContentFolder::Exists(map2);
        if (!has1 && !has2) {
            break;
        }
        if (!has1 || !has2) {
            return ContentResult::Failure("Level " + std::to_string(levelNumber) + " has no map file " +
                                          (has1 ? map2 : map1) + "; every level needs both of its maps");
        }
        Platform::ValueResult<std::string> text1 = Platform::ContentFolder::LoadText(map1);
        Platform::ValueResult<std::string> text2 = Platform::ContentFolder::LoadText(map2);
        // Both texts are checked before either is moved into the pair, so a failed read ends the
        // whole load instead of leaving a level with an empty map.
        for (const auto* text : {&text1, &text2}) {
            if (!text->ok) {
                return ContentResult::Failure("A level map could not be read: " + text->message);
            }
        }
        LevelDataPair pair;
        pair.SetLevelMapDataJson1(std::move(text1.value));
        pair.SetLevelMapDataJson2(std::move(text2.value));
        pairs.push_back(std::move(pair));
        used.insert(map1);
        used.insert(map2);
    }
    if (pairs.empty()) {
        return ContentResult::Failure("No level maps were found in " + std::string(relativeFolder) +
                                      " (expected " + Joined(relativeFolder, MapFileName(1, 1)) + " and on)");
    }
    // The listing serves the warnings alone, so a folder that cannot be listed does not fail the
    // load.
    if (auto files = Platform::ContentFolder::ListFiles(relativeFolder, false); files.ok) {
        for (const std::string& file : files.value) {
            // The length test comes before substr because size() - 5 is unsigned and would wrap
            // round for a shorter name.
            if (used.count(file) == 0 && file.size() >= 5 && file.substr(file.size() - 5) == ".json") {
                Platform::Log::Warning("[ShippedLevelContent] " + file +
                                       " is not used: the levels end at the first level number without maps");
            }
        }
    }
    auto database = std::make_shared<LevelContentDatabase>();
    database->SetAllLevelDatas(std::move(pairs));
    return ContentResult::Success(std::move(database));
}

} // namespace Pennfold::ModuleLevel
