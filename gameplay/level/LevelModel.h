#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "gameplay/level/ILevelManager.h"
#include "gameplay/level/LevelHelper.h"
#include "gameplay/level/LevelMapData.h"
#include "gameplay/level/LevelRemoteConfig.h"
#include "platform/core/Task.h"
#include "platform/io/Result.h"

namespace Pennfold::ModuleLevel {

// One level as the rest of the game reads it: its settings with their defaults applied, its two
// decoded maps and its completion. The row and the pair are fetched from the level manager on
// first use and kept (asked again while the manager has none); each map is decoded once, on the
// first read after its text is present.
class LevelModel {
public:
    static constexpr float DefaultCamSize = 83.0f;
    static constexpr float DefaultBgScale = 0.5f;
    static constexpr float DefaultBgEulerY = 90.0f;

    LevelModel(ILevelManager* levelManager, int levelIndex);
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;

    ILevelManager* levelManager() const { return _levelManager; }
    int levelIndex() const { return _levelIndex; }
    int levelNumber() const { return _levelIndex + 1; }

    int levelTime() const { return Row().timeInSeconds; }
    int reviveBonusTime() const { return Row().reviveBonusTime; }
    int helpBonusTime() const { return Row().helpBonusTime; }
    int helpFreezeTime() const { return Row().helpFreezeTime; }

    float camX1() const { return Row().camX1; }
    float camZ1() const { return Row().camZ1; }
    float camX2() const { return Row().camX2; }
    float camZ2() const { return Row().camZ2; }
    float camSize1() const { return PositiveOr(Row().camSize1, DefaultCamSize); }
    float camSize2() const { return PositiveOr(Row().camSize2, DefaultCamSize); }

    float bgX1() const { return Row().bgX1; }
    float bgZ1() const { return Row().bgZ1; }
    float bgX2() const { return Row().bgX2; }
    float bgZ2() const { return Row().bgZ2; }
    float bgScale1() const { return PositiveOr(Row().bgScale1, DefaultBgScale); }
    float bgScale2() const { return PositiveOr(Row().bgScale2, DefaultBgScale); }
    float bgEulerY1() const { return NonZeroOr(Row().bgEulerY1, DefaultBgEulerY); }
    float bgEulerY2() const { return NonZeroOr(Row().bgEulerY2, DefaultBgEulerY); }

    bool isHasMapData1() const;
    bool isHasMapData2() const;

    // The decoded map, or nullptr when there is none: its text is not present yet, or it failed
    // validation (logged once, naming the map). The same object for every reader; never changed.
    std::shared_ptr<const LevelMapData> levelMapData1() const { return MapData(0); }
    std::shared_ptr<const LevelMapData> levelMapData2() const { return MapData(1); }
    // Why levelMapData1/2 is none, for a message the player or a tester can see; ok when there is
    // a map.
    Platform::Result levelMapData1Status() const { return MapStatus(0); }
    Platform::Result levelMapData2Status() const { return MapStatus(1); }

    bool isCompleted() const;
    std::optional<float> downLoadProgress() const { return _downLoadProgress; }

    // Asks the level manager to mark this level completed and save.
    void SetIsCompleted();
    void SetDownLoadProgress(float value) { _downLoadProgress = value; }

    // Completes at once, after calling onDone, when both map texts are present; otherwise waits
    // for the level manager's download of both maps and completes whatever its outcome, without
    // calling onDone.
    Platform::Task<void> DoDownloadLevelDataPair(std::function<void()> onDone = {});

private:
    struct MapSlot {
        bool decoded = false;
        LevelMapLoadResult loaded;
    };

    static float PositiveOr(float value, float fallback) { return value > 0 ? value : fallback; }
    static float NonZeroOr(float value, float fallback) { return value != 0 ? value : fallback; }

    const LevelRemoteConfig& Row() const;
    const LevelDataPair* Pair() const;
    const std::string* MapText(int map) const;
    const MapSlot* DecodedSlot(int map) const;
    std::shared_ptr<const LevelMapData> MapData(int map) const;
    Platform::Result MapStatus(int map) const;

    ILevelManager* _levelManager = nullptr;
    mutable std::optional<LevelRemoteConfig> _levelRemoteConfig;
    mutable std::shared_ptr<const LevelDataPair> _levelDataPair;
    mutable bool _missingRowLogged = false;
    mutable MapSlot _levelMapData[2];
    int _levelIndex = 0;
    std::optional<float> _downLoadProgress;
};

} // namespace Pennfold::ModuleLevel
