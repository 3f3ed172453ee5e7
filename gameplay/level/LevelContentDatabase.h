#pragma once

#include <utility>
#include <vector>

#include "gameplay/level/LevelDataPair.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleLevel {

// The maps shipped with the app: one pair of JSON texts per level, in level order.
class LevelContentDatabase {
public:
    const std::vector<LevelDataPair>& allLevelDatas() const { return _allLevelDatas; }
    void SetAllLevelDatas(std::vector<LevelDataPair> value) { _allLevelDatas = std::move(value); }

    // An editor hook; nothing to do in the app.
    void SetAssetDirty() {}

private:
    PLATFORM_RECORD_ACCESS(LevelContentDatabase);

    std::vector<LevelDataPair> _allLevelDatas;
};

PLATFORM_RECORD(LevelContentDatabase, "Pennfold.ModuleLevel.LevelContentDatabase", FIELD(_allLevelDatas))

} // namespace Pennfold::ModuleLevel
