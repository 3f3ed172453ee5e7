#include "gameplay/level/LevelModel.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace Pennfold::ModuleLevel {

LevelModel::LevelModel(ILevelManager* levelManager, int levelIndex)
    : _levelManager(levelManager), _levelIndex(levelIndex) {}

const LevelRemoteConfig& LevelModel::Row() const {
    if (!_levelRemoteConfig && _levelManager != nullptr) {
        if (const LevelRemoteConfig* row = _levelManager->GetLevelModelConfig(*this)) {
            _levelRemoteConfig = *row;
        }
    }
    if (_levelRemoteConfig) {
        return *_levelRemoteConfig;
    }
    // Every level should have a sheet row; without one the level still plays, on zeros and the
    // placement defaults, rather than stopping the game.
    if (!_missingRowLogged) {
        _missingRowLogged = true;
        Platform::Log::Error("[LevelModel] Level " + std::to_string(levelNumber()) +
                             " has no level config row; its values read as 0 and the defaults");
    }
    static const LevelRemoteConfig empty;
    return empty;
}

const LevelDataPair* LevelModel::Pair() const {
    if (!_levelDataPair && _levelManager != nullptr) {
        _levelDataPair = _levelManager->GetLevelDataPair(*this);
    }
    return _levelDataPair.get();
}

const std::string* LevelModel::MapText(int map) const {
    const LevelDataPair* pair = Pair();
    if (pair == nullptr) {
        return nullptr;
    }
    return map == 0 ? &pair->levelMapDataJson1() : &pair->levelMapDataJson2();
}

bool LevelModel::isHasMapData1() const {
    const std::string* text = MapText(0);
    return text != nullptr && !text->empty();
}

bool LevelModel::isHasMapData2() const {
    const std::string* text = MapText(1);
    return text != nullptr && !text->empty();
}

// A map whose text has not arrived is not decoded yet, so that a read before the download does
// not fix the map as none for the life of the model.
const LevelModel::MapSlot* LevelModel::DecodedSlot(int map) const {
    MapSlot& slot = _levelMapData[map];
    if (!slot.decoded) {
        const std::string* text = MapText(map);
        if (text == nullptr || text->empty()) {
            return nullptr;
        }
        slot.loaded = LevelHelper::DoLoadData(*text, LevelHelper::MapName(levelNumber(), map + 1));
        slot.decoded = true;
    }
    return &slot;
}

std::shared_ptr<const LevelMapData> LevelModel::MapData(int map) const {
    const MapSlot* slot = DecodedSlot(map);
    return slot != nullptr ? slot->loaded.levelMapData : nullptr;
}

Platform::Result LevelModel::MapStatus(int map) const {
    if (const MapSlot* slot = DecodedSlot(map)) {
        return slot->loaded.result;
    }
    return Platform::Result::Failure(LevelHelper::MapName(levelNumber(), map + 1) +
                                     ": the map text is not present yet");
}

bool LevelModel::isCompleted() const {
    if (_levelManager == nullptr) {
        return false;
    }
    const LevelSaveData* saveData = _levelManager->GetLevelSaveData(*this, false);
    return saveData != nullptr && saveData->isCompleted();
}

void LevelModel::SetIsCompleted() {
    if (_levelManager != nullptr) {
        _levelManager->SetIsCompleted(*this, true);
    }
}

Platform::Task<void> LevelModel::DoDownloadLevelDataPair(std::function<void()> onDone) {
    if (isHasMapData1() && isHasMapData2()) {
        if (onDone) {
            onDone();
        }
        co_return;
    }
    if (_levelManager == nullptr) {
        co_return;
    }
    // Settled: a failed or cancelled download still lets the level flow go on and report the
    // missing map itself.
    Platform::Task<bool> download = _levelManager->DoDownloadLevelDataPair(*this);
    co_await download.Settled();
}

} // namespace Pennfold::ModuleLevel
