/*
 * Swaps in a new set of config rows and derives the map pairs from their links. The old pairs go,
 * with any map texts they held; the new ones start with links only.
 */
#include "gameplay/level/LevelConfigDatabase.h"

#include <utility>

namespace Pennfold::ModuleLevel {

void LevelConfigDatabase::InitAllLevelRemoteConfigs(std::vector<LevelRemoteConfig> allLevelRemoteConfigs) {
    _allLevelRemoteConfigs = std::move(allLevelRemoteConfigs);
    _levelDataPairs.clear();
    _levelDataPairs.reserve(_allLevelRemoteConfigs.size());
    for (const LevelRemoteConfig& row : _allLevelRemoteConfigs) {
        LevelDataPair pair;
        pair.SetLevelMapData1Link(row.linkJson1);
        pair.SetLevelMapData2Link(row.linkJson2);
        _levelDataPairs.push_back(std::move(pair));
    }
}

} // namespace Pennfold::ModuleLevel
