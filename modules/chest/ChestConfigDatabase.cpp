/*
 * Turns shipped settings and tab-separated text into the chest database, and finds the icon for a
 * reward type. LoadDatabase reads the text at tablePath, ReadTable filters its rows, and the
 * survivors join the settings' icons in a new database. ChestManager sends downloaded text through
 * the same ReadTable, so both sources obey one range rule.
 */
#include "modules/chest/ChestConfigDatabase.h"

#include <algorithm>

#include "foundation/table/TinyReader.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/ContentSettings.h"
#include "platform/io/TextValue.h"

namespace Pennfold::ModuleChest {

namespace {

constexpr const char* LogTag = "[ChestConfigDatabase] ";

} // namespace

const ChestRewardConfig* ChestConfigDatabase::GetChestRewardConfig(ChestRewardType chestRewardType) const {
    // The result points into _chestRewardConfigs; replacing the chest rows does not disturb it.
    auto found = std::find_if(_chestRewardConfigs.begin(), _chestRewardConfigs.end(),
                              [chestRewardType](const ChestRewardConfig& config) {
                                  return config.rewardType() == chestRewardType;
                              });
    return found == _chestRewardConfigs.end() ? nullptr : &*found;
}

std::optional<std::vector<ChestRemoteConfig>> ChestConfigDatabase::ReadTable(std::string_view text,
                                                                             std::string_view sourceName) {
    // A byte order mark left in place would become part of the first header name.
    std::optional<std::vector<ChestRemoteConfig>> rows =
        TinyReader::Load<ChestRemoteConfig>(Platform::TextValue::WithoutByteOrderMark(text), TinyReader::Tab);
    if (!rows) {
        return rows;
    }
    std::vector<ChestRemoteConfig> kept;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const ChestRemoteConfig& row = (*rows)[i];
        // Levels 5 to 5 make a valid one-level chest; 0 to 3 and 6 to 4 are dropped.
        if (row.startLevel < 1 || row.endLevel < row.startLevel) {
            // Line 1 is the header.
            Platform::Log::Error(std::string(LogTag) + std::string(sourceName) + " line " +
                                 std::to_string(i + 2) + ": levels " + std::to_string(row.startLevel) +
                                 " to " + std::to_string(row.endLevel) +
                                 " are no range of levels; the chest is dropped");
            continue;
        }
        // Rows after a dropped one move up, and ChestManager uses the resulting position as the
        // chest's saved-state index.
        kept.push_back(row);
    }
    return kept;
}

ChestSettings ChestSettings::Load(std::string_view relativePath) {
    return Platform::LoadContentSettings<ChestSettings>(relativePath, "ChestManager");
}

std::shared_ptr<ChestConfigDatabase> ChestSettings::LoadDatabase() const {
    std::vector<ChestRemoteConfig> rows;
    // On either failure rows stays empty, so callers still get a database with icons.
    Platform::ValueResult<std::string> text = Platform::ContentFolder::LoadText(tablePath);
    if (!text.ok) {
        Platform::Log::Error(std::string(LogTag) + "the chest table " + tablePath +
                             " could not be read: " + text.message + "; no chests");
    } else if (std::optional<std::vector<ChestRemoteConfig>> read =
                   ChestConfigDatabase::ReadTable(text.value, tablePath)) {
        rows = std::move(*read);
    }
    return std::make_shared<ChestConfigDatabase>(rewardIcons, std::move(rows));
}

} // namespace Pennfold::ModuleChest
