#pragma once

#include <vector>

#include "gameplay/level/LevelDataPair.h"
#include "gameplay/level/LevelRemoteConfig.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleLevel {

// The level config rows shipped with the app, and the map pairs built from a downloaded sheet
// (links only). Changed only in memory; nothing is written back to the app's files.
class LevelConfigDatabase {
public:
    const std::vector<LevelRemoteConfig>& allLevelRemoteConfigs() const { return _allLevelRemoteConfigs; }
    const std::vector<LevelDataPair>& levelDataPairs() const { return _levelDataPairs; }

    // The rows of a downloaded sheet replace the shipped ones, and the pairs are rebuilt from
    // them, one per row in row order, so pair i always belongs to row i.
    void InitAllLevelRemoteConfigs(std::vector<LevelRemoteConfig> allLevelRemoteConfigs);

    // An editor hook; nothing to do in the app.
    void SetAssetDirty() {}

private:
    PLATFORM_RECORD_ACCESS(LevelConfigDatabase);

    std::vector<LevelRemoteConfig> _allLevelRemoteConfigs;
    std::vector<LevelDataPair> _levelDataPairs;
};

PLATFORM_RECORD(LevelConfigDatabase, "Pennfold.ModuleLevel.LevelConfigDatabase", FIELD(_allLevelRemoteConfigs),
                FIELD(_levelDataPairs))

} // namespace Pennfold::ModuleLevel
