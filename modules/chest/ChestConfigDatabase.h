#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/chest/ChestRemoteConfig.h"
#include "modules/chest/ChestRewardConfig.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleChest {

// What the chest module ships: the icon of each reward type and the chest table. A downloaded
// table replaces the shipped one in memory for the rest of the run.
class ChestConfigDatabase {
public:
    ChestConfigDatabase() = default;
    ChestConfigDatabase(std::vector<ChestRewardConfig> chestRewardConfigs,
                        std::vector<ChestRemoteConfig> allChestRemoteConfigs)
        : _chestRewardConfigs(std::move(chestRewardConfigs)), _allChestRemoteConfigs(std::move(allChestRemoteConfigs)) {}

    const std::vector<ChestRewardConfig>& chestRewardConfigs() const { return _chestRewardConfigs; }
    const std::vector<ChestRemoteConfig>& allChestRemoteConfigs() const { return _allChestRemoteConfigs; }

    // The first icon entry of that type, or none.
    const ChestRewardConfig* GetChestRewardConfig(ChestRewardType chestRewardType) const;
    void InitAllChestRemoteConfigs(std::vector<ChestRemoteConfig> allChestRemoteConfigs) {
        _allChestRemoteConfigs = std::move(allChestRemoteConfigs);
    }
    // An editor hook; nothing to do in the app.
    void SetAssetDirty() {}

    // Reads a chest table (tab-separated, a header line naming startLevel, endLevel and rewards).
    // Rows whose range starts below 1 or ends before it starts are dropped, one error line each,
    // naming sourceName and the line. Nothing for an empty text.
    static std::optional<std::vector<ChestRemoteConfig>> ReadTable(std::string_view text, std::string_view sourceName);

private:
    PLATFORM_RECORD_ACCESS(ChestConfigDatabase);

    std::vector<ChestRewardConfig> _chestRewardConfigs;
    std::vector<ChestRemoteConfig> _allChestRemoteConfigs;
};

PLATFORM_RECORD(ChestConfigDatabase, "Pennfold.ModuleChest.ChestConfigDatabase", FIELD(_chestRewardConfigs),
                FIELD(_allChestRemoteConfigs))

// The chest module's shipped settings ("configs/chestconfigs.json"): where its table lies in the
// content folder, the table's download entry and the reward icons.
struct ChestSettings {
    static constexpr const char* ContentPath = "configs/chestconfigs";

    std::string tablePath = "chests/ChestConfig.tsv";
    std::string cloudConfigName = "ChestConfig";
    std::string cloudUrl;
    std::string cloudUrlDebug;
    std::vector<ChestRewardConfig> rewardIcons;

    static ChestSettings Load(std::string_view relativePath = ContentPath);
    // The icons with the table read from tablePath; a table that cannot be read is logged and
    // leaves the database without chests.
    std::shared_ptr<ChestConfigDatabase> LoadDatabase() const;
};

PLATFORM_RECORD(ChestSettings, "Pennfold.ModuleChest.ChestSettings", FIELD(tablePath), FIELD(cloudConfigName),
                FIELD(cloudUrl), FIELD(cloudUrlDebug), FIELD(rewardIcons))

} // namespace Pennfold::ModuleChest
