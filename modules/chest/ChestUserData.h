#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/storage/StorageDataBase.h"
#include "platform/io/EnumType.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleChest {

enum class ChestRewardState : std::int32_t { notReceived = 0, received = 1 };

PLATFORM_ENUM(ChestRewardState, "Pennfold.ModuleChest.ChestRewardState", ENUM_VALUE(notReceived),
              ENUM_VALUE(received))

// The save record's chest section: element i is the state of chest i, written as its number; an
// index past the end reads as not received.
class ChestUserData : public Tovrik::DataStorage::StorageDataBase {
public:
    std::vector<ChestRewardState>& chestSaveDatas() { return _chestSaveDatas; }
    const std::vector<ChestRewardState>& chestSaveDatas() const { return _chestSaveDatas; }

    ChestRewardState StateOf(int chestIndex) const {
        if (chestIndex < 0 || static_cast<std::size_t>(chestIndex) >= _chestSaveDatas.size()) {
            return ChestRewardState::notReceived;
        }
        return _chestSaveDatas[static_cast<std::size_t>(chestIndex)];
    }

    bool operator==(const ChestUserData& other) const { return _chestSaveDatas == other._chestSaveDatas; }

private:
    friend const Platform::RecordType<ChestUserData>& PlatformRecordType(const ChestUserData*);

    std::vector<ChestRewardState> _chestSaveDatas;
};

PLATFORM_RECORD(ChestUserData, "Pennfold.ModuleChest.ChestUserData", FIELD(_chestSaveDatas))

} // namespace Pennfold::ModuleChest
