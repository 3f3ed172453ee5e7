#pragma once

#include <vector>

#include "foundation/storage/StorageDataBase.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleLevel {

// One level's saved state; levels without an element count as not completed.
class LevelSaveData {
public:
    LevelSaveData() = default;
    explicit LevelSaveData(int levelIndex) : _levelIndex(levelIndex) {}

    int levelIndex() const { return _levelIndex; }
    bool isCompleted() const { return _isCompleted; }
    void SetIsCompleted(bool value) { _isCompleted = value; }

    bool operator==(const LevelSaveData&) const = default;

private:
    friend const Platform::RecordType<LevelSaveData>& PlatformRecordType(const LevelSaveData*);

    int _levelIndex = 0;
    bool _isCompleted = false;
};

PLATFORM_RECORD(LevelSaveData, "Pennfold.ModuleLevel.LevelSaveData", FIELD(_levelIndex), FIELD(_isCompleted))

// The save record's level section: one element per level ever completed, in the order of first
// completion.
class LevelUserData : public Tovrik::DataStorage::StorageDataBase {
public:
    std::vector<LevelSaveData>& levelSaveDatas() { return _levelSaveDatas; }
    const std::vector<LevelSaveData>& levelSaveDatas() const { return _levelSaveDatas; }

    bool operator==(const LevelUserData& other) const { return _levelSaveDatas == other._levelSaveDatas; }

private:
    friend const Platform::RecordType<LevelUserData>& PlatformRecordType(const LevelUserData*);

    std::vector<LevelSaveData> _levelSaveDatas;
};

PLATFORM_RECORD(LevelUserData, "Pennfold.ModuleLevel.LevelUserData", FIELD(_levelSaveDatas))

} // namespace Pennfold::ModuleLevel
