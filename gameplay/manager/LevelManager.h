#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/services/GameServicesCloudConfigBase.h"
#include "gameplay/level/ILevelManager.h"
#include "gameplay/level/LevelConfigDatabase.h"
#include "gameplay/level/LevelContentDatabase.h"
#include "gameplay/level/LevelModel.h"
#include "gameplay/manager/LevelModelRuntimeData.h"

namespace Pennfold {
class UserData;
}

namespace Pennfold::ModuleLevel {

// The level service: at start-up it turns the level rows and map pairs into the list of level
// models and publishes it; afterwards it chooses the first level, moves on to the next one after
// a win, records completions in the save record and downloads a level's maps when they were not
// shipped.
//
// While the remote-configuration switch is off (the normal case) nothing is downloaded: the rows
// are the config asset's shipped rows and the maps the content asset's shipped texts. While it is
// on, the service's first cloud table is the level config sheet; when it gives rows they replace
// the shipped ones, the levels are the pairs built from their links, and each level's two maps
// are downloaded when the level is loaded. A sheet that gives no rows leaves the shipped rows and
// maps in place.
class LevelManager : public Tovrik::GameInitializer::GameServicesCloudConfigBase, public ILevelManager {
public:
    // The time limit of each map request, in seconds.
    static constexpr int MapDownloadTimeoutSeconds = 20;
    // TaskInit waits for the end of the frame after every this many models.
    static constexpr int ModelsPerFrame = 10;

    ~LevelManager() override;

    // The initialisation progress, 0 to 1.
    float GetProgress() const override { return _curInitProgress; }

    // Scene settings, set by the scene builder before the service starts.
    void SetLevelConfigDatabase(std::shared_ptr<LevelConfigDatabase> value) { _levelConfigDatabase = std::move(value); }
    void SetLevelContentDatabase(std::shared_ptr<LevelContentDatabase> value) {
        _levelContentDatabase = std::move(value);
    }
    void SetLevelModelRuntimeData(std::shared_ptr<LevelModelRuntimeData> value) {
        _levelModelRuntimeData = std::move(value);
    }
    const std::shared_ptr<LevelConfigDatabase>& levelConfigDatabase() const { return _levelConfigDatabase; }
    const std::shared_ptr<LevelContentDatabase>& levelContentDatabase() const { return _levelContentDatabase; }
    const std::shared_ptr<LevelModelRuntimeData>& levelModelRuntimeData() const { return _levelModelRuntimeData; }

    // Publishes and returns the level to start on: the one after the highest level index in the
    // save list, kept within the level list (after the last level the last one again); the first
    // level when nothing is saved. None, after an error line, when there are no levels.
    LevelModel* SetFirstLevelModel();
    // Publishes the level after the current one; after the last level comes the first again.
    // Without a current level it chooses the first level as above.
    void SetNextLevelModel();
    // Publishes one of this manager's models, or none. A model of another list is refused.
    void SetCurLevelModel(LevelModel* levelModel);

    // ILevelManager: lookups for this manager's own models; none for any other.
    const LevelRemoteConfig* GetLevelModelConfig(const LevelModel& levelModel) override;
    std::shared_ptr<const LevelDataPair> GetLevelDataPair(const LevelModel& levelModel) override;
    const LevelSaveData* GetLevelSaveData(const LevelModel& levelModel, bool isCreateNewIfNull = false) override;
    void SetIsCompleted(const LevelModel& levelModel, bool value) override;
    // Downloads map 1, then map 2 (each a cloud-only text load, never cached); only when both
    // arrived are the texts stored in the model's pair and the result true.
    Platform::Task<bool> DoDownloadLevelDataPair(LevelModel& levelModel) override;

protected:
    Platform::Task<void> TaskLoadService(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;
    Platform::Task<void>
    TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                           std::vector<Platform::Ref<Tovrik::GameInitializer::GameServicesBase>> waitForServices) override;
    Platform::Task<void> OnSuccess(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> OnError(Platform::CancellationToken cancelToken, std::string errorMessage) override;
    // Runs the base download only while the remote-configuration switch is on.
    Platform::Task<void> TaskDownLoadCloudConfig(Platform::CancellationToken cancelToken) override;

    void OnDestroy() override;

private:
    struct MapDownload;

    static Platform::Task<MapDownload> DownloadMap(LevelManager& owner, std::string link,
                                                   Platform::CancellationToken cancelToken);

    // Rows of the downloaded sheet replace the shipped ones when it gives any.
    // Reads the downloaded sheet, if any, into the config asset; a large one on a worker thread.
    Platform::Task<void> ApplyDownloadedSheet(Platform::CancellationToken cancelToken);
    bool IsOwnModel(const LevelModel& levelModel) const;
    std::shared_ptr<LevelModel> ModelAt(int levelIndex) const;
    void Publish(std::shared_ptr<LevelModel> levelModel);

    UserData* _userData() const;
    const std::vector<std::shared_ptr<LevelModel>>& _allLevelModels() const;

    std::shared_ptr<LevelConfigDatabase> _levelConfigDatabase;
    std::shared_ptr<LevelContentDatabase> _levelContentDatabase;
    std::shared_ptr<LevelModelRuntimeData> _levelModelRuntimeData;
    float _curInitProgress = 0;
    std::map<const LevelModel*, LevelRemoteConfig> _levelModelConfigDict;
    std::map<const LevelModel*, std::shared_ptr<LevelDataPair>> _levelModelMapDatasDict;
    // Save elements are not kept here: they live in the save list, which moves them as it grows,
    // so each lookup finds the element by its level index.
};

} // namespace Pennfold::ModuleLevel
