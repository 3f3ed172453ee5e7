/*
 * Builds the list of levels at service start and then answers for them: it picks the current
 * level, hands each model its config row, map pair and save entry, records completion and
 * downloads map texts. TaskInit applies the downloaded sheet, chooses where the map pairs come
 * from and publishes one model per pair through the shared runtime data. Two dictionaries are
 * keyed by model address, so a lookup succeeds just for models built by the latest TaskInit run. A
 * finished download is written into the pair object the model already shares, which is how the
 * text reaches the model's decoding.
 */
#include "gameplay/manager/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "foundation/services/RemoteConfigSwitch.h"
#include "foundation/storage/ContentDownloadLimits.h"
#include "foundation/storage/ObservableReactive.h"
#include "foundation/storage/StorageOption.h"
#include "foundation/storage/TextStorageReactive.h"
#include "foundation/storage/UserData.h"
#include "foundation/table/TinyReader.h"
#include "platform/core/Log.h"
#include "platform/core/OffFrame.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"

namespace Pennfold::ModuleLevel {

using Kirra3::ContentLoader::ObservableReactive;
using Kirra3::ContentLoader::StorageOption;
using Kirra3::ContentLoader::StorageReactive;
using Kirra3::ContentLoader::TextStorageReactive;
using Tovrik::GameInitializer::GameServicesBase;
using Tovrik::GameInitializer::GameServicesCloudConfigBase;
using Tovrik::GameInitializer::RemoteConfigSwitch;

namespace {

constexpr const char* LogTag = "[LevelManager] ";

// A load with no outcome this long after its time limit is given up: its request is run by this
// service's object, and a request whose runner stopped (the object deactivated) never reports.
constexpr double MapGiveUpMarginSeconds = 5;

// A downloaded sheet longer than this is read on a worker thread, so no frame stalls on it.
constexpr std::size_t OffFrameSheetBytes = 64 * 1024;

// The result is a view into the caller's buffer, so that buffer must outlive it. A text shorter
// than the three mark bytes is handled too, because substr clamps the length and the comparison
// then fails.
std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (text.substr(0, bom.size()) == bom) {
        text.remove_prefix(bom.size());
    }
    return text;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

} // namespace

// The outcome of one map load, shared between the load's completion handler and the waiting task
// so that a late completion never writes into a finished task.
struct LevelManager::MapDownload {
    // These defaults already describe a failure, so a load given up without an answer yields
    // success false and an empty text with no extra handling.
    bool done = false;
    bool success = false;
    std::string text;
};

// The models keep a plain pointer to this manager, while the runtime data holding them is shared
// and can outlive it. Release is therefore called here too, in case OnDestroy never ran.
LevelManager::~LevelManager() {
    if (_levelModelRuntimeData) {
        _levelModelRuntimeData->Release(this);
    }
}

void LevelManager::OnDestroy() {
    if (_levelModelRuntimeData) {
        _levelModelRuntimeData->Release(this);
    }
    GameServicesCloudConfigBase::OnDestroy();
}

// ---- service operations -------------------------------------------------------------------

Platform::Task<void> LevelManager::TaskLoadService(Platform::CancellationToken cancelToken) {
    co_await GameServicesCloudConfigBase::TaskLoadService(std::move(cancelToken));
}

Platform::Task<void> LevelManager::TaskWaitServicesInited(
    Platform::CancellationToken cancelToken, std::vector<Platform::Ref<GameServicesBase>> waitForServices) {
    co_await GameServicesCloudConfigBase::TaskWaitServicesInited(std::move(cancelToken), std::move(waitForServices));
}

Platform::Task<void> LevelManager::OnSuccess(Platform::CancellationToken cancelToken) {
    co_await GameServicesCloudConfigBase::OnSuccess(std::move(cancelToken));
}

Platform::Task<void> LevelManager::OnError(Platform::CancellationToken cancelToken, std::string errorMessage) {
    co_await GameServicesCloudConfigBase::OnError(std::move(cancelToken), std::move(errorMessage));
}

Platform::Task<void> LevelManager::TaskDownLoadCloudConfig(Platform::CancellationToken cancelToken) {
    return TaskDownLoadCloudConfigWhileRemoteConfig(std::move(cancelToken));
}

// Each early return leaves the database rows as they are. A sheet that cannot be read or has no
// rows is treated like no sheet at all, so a bad download does not wipe out the level settings.
Platform::Task<void> LevelManager::ApplyDownloadedSheet(Platform::CancellationToken cancelToken) {
    const std::vector<std::uint8_t>* bytes = FirstTableData();
    if (bytes == nullptr || _levelConfigDatabase == nullptr) {
        co_return;
    }
    using Rows = std::optional<std::vector<LevelRemoteConfig>>;
    // The lambda owns a copy of the bytes, so the same reader can run here or on a worker thread
    // without depending on the table buffer staying unchanged during the wait.
    std::function<Rows()> read = [text = std::string(bytes->begin(), bytes->end())] {
        return TinyReader::Load<LevelRemoteConfig>(WithoutByteOrderMark(text), TinyReader::Tab);
    };
    Rows rows;
    // A sheet of exactly 65536 bytes is still read at once; one byte more sends it to the worker.
    if (bytes->size() > OffFrameSheetBytes) {
        Platform::Task<Rows> reading = Platform::Tasks::RunOffFrame(std::move(read), cancelToken);
        rows = co_await reading;
    } else {
        rows = read();
    }
    if (!rows || rows->empty()) {
        Platform::Log::Warning(std::string(LogTag) +
                               "The downloaded level config sheet holds no rows; the shipped rows stay");
        co_return;
    }
    _levelConfigDatabase->InitAllLevelRemoteConfigs(std::move(*rows));
}

Platform::Task<void> LevelManager::TaskInit(Platform::CancellationToken cancelToken) {
    if (_levelModelRuntimeData == nullptr) {
        _levelModelRuntimeData = LevelModelRuntimeData::Shared();
    }
    // A missing asset is logged and replaced by an empty database, so the code below can
    // dereference both pointers and a setup mistake shows up as missing rows or levels.
    if (_levelConfigDatabase == nullptr) {
        Platform::Log::Error(std::string(LogTag) + "No level config asset is set; the levels have no rows");
        _levelConfigDatabase = std::make_shared<LevelConfigDatabase>();
    }
    if (_levelContentDatabase == nullptr) {
        Platform::Log::Error(std::string(LogTag) + "No level content asset is set; no maps are shipped");
        _levelContentDatabase = std::make_shared<LevelContentDatabase>();
    }

    // Has to finish before the rows and pairs are read below, because it may replace the rows that
    // the loop matches to levels by position.
    co_await ApplyDownloadedSheet(cancelToken);

    // The keys are model addresses and emplace keeps an existing entry, so leftovers of an earlier
    // run could otherwise attach an old row or pair to a new model that reuses a freed address.
    _levelModelConfigDict.clear();
    _levelModelMapDatasDict.clear();

    const std::vector<LevelRemoteConfig>& rows = _levelConfigDatabase->allLevelRemoteConfigs();
    // The chosen pair list alone decides how many levels exist; rows beyond its length create no
    // level.
    const std::vector<LevelDataPair>* pairs = &_levelContentDatabase->allLevelDatas();
    if (RemoteConfigSwitch::IsOn()) {
        if (!_levelConfigDatabase->levelDataPairs().empty()) {
            pairs = &_levelConfigDatabase->levelDataPairs();
        } else {
            // No sheet came down, so there are no download links: play the shipped maps rather
            // than start with no levels at all.
            Platform::Log::Warning(std::string(LogTag) +
                                   "Remote config is on but no level sheet was downloaded; using the shipped maps");
        }
    }

    const int count = static_cast<int>(pairs->size());
    if (count == 0) {
        Platform::Log::Error(std::string(LogTag) + "There are no levels: no map pairs were found");
    } else if (rows.size() < pairs->size()) {
        // With 100 pairs and 95 rows this logs "5 of 100"; the last five levels are still built
        // and play on default values.
        Platform::Log::Error(std::string(LogTag) + std::to_string(pairs->size() - rows.size()) + " of " +
                             std::to_string(count) + " levels have no level config row");
    }

    std::vector<std::shared_ptr<LevelModel>> models;
    models.reserve(pairs->size());
    for (int i = 0; i < count; ++i) {
        auto model = std::make_shared<LevelModel>(this, i);
        const auto index = static_cast<std::size_t>(i);
        // Row i belongs to level i. A level past the last row gets no entry, so
        // GetLevelModelConfig returns null for it and the model reads an empty row instead.
        if (index < rows.size()) {
            _levelModelConfigDict.emplace(model.get(), rows[index]);
        }
        // Each model gets its own copy of the pair, so texts downloaded later are stored in that
        // copy and the database's list stays as it was.
        _levelModelMapDatasDict.emplace(model.get(), std::make_shared<LevelDataPair>((*pairs)[index]));
        models.push_back(std::move(model));
        // Four levels give 0.25, 0.5, 0.75 and 1. The pause below spreads a long list over several
        // frames, and since i = 0 passes its test, the first pause comes right after the first
        // model.
        _curInitProgress = static_cast<float>(i + 1) / static_cast<float>(count);
        if (i % ModelsPerFrame == 0) {
            co_await Platform::Tasks::EndOfFrame(cancelToken);
        }
    }

    // The list is handed over complete, after the last pause, so readers never see a half-built
    // set of new levels.
    _levelModelRuntimeData->Init(this, std::move(models));
    _curInitProgress = 1;
    co_await Platform::Tasks::EndOfFrame(cancelToken);
}

// ---- level choice -------------------------------------------------------------------------

const std::vector<std::shared_ptr<LevelModel>>& LevelManager::_allLevelModels() const {
    static const std::vector<std::shared_ptr<LevelModel>> none;
    // The runtime data is shared, so it may currently hold another manager's levels. Those are
    // reported as an empty list, which keeps this manager from choosing or publishing a model it
    // did not build.
    if (_levelModelRuntimeData == nullptr || _levelModelRuntimeData->levelManager() != this) {
        return none;
    }
    return _levelModelRuntimeData->allLevelModels();
}

UserData* LevelManager::_userData() const { return UserData::Static(); }

// Being a key in the pair dictionary is the test of ownership, since every model built in TaskInit
// gets a pair there while some may have no config row.
bool LevelManager::IsOwnModel(const LevelModel& levelModel) const {
    return _levelModelMapDatasDict.count(&levelModel) > 0;
}

// Returns null for an index outside the list, and so for every index while this manager has no
// published levels.
std::shared_ptr<LevelModel> LevelManager::ModelAt(int levelIndex) const {
    const auto& models = _allLevelModels();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(models.size())) {
        return nullptr;
    }
    return models[static_cast<std::size_t>(levelIndex)];
}

void LevelManager::Publish(std::shared_ptr<LevelModel> levelModel) {
    if (_levelModelRuntimeData != nullptr) {
        _levelModelRuntimeData->SetCurLevelModel(this, std::move(levelModel));
    }
}

LevelModel* LevelManager::SetFirstLevelModel() {
    const auto& models = _allLevelModels();
    const auto count = static_cast<std::int64_t>(models.size());
    if (count == 0) {
        Platform::Log::Error(std::string(LogTag) + "SetFirstLevelModel | there are no levels; nothing is published");
        return nullptr;
    }
    // Without a save record, or with no saved levels in it, the first level is chosen.
    std::int64_t chosen = 0;
    const UserData* userData = _userData();
    if (userData != nullptr && !userData->levelUserData().levelSaveDatas().empty()) {
        std::int64_t highest = userData->levelUserData().levelSaveDatas().front().levelIndex();
        // The elements stand in order of first completion, not of level, so the highest index has
        // to be searched for. Saved indices 0, 4, 2 give 4 and the game starts on index 5; the
        // gaps at 1 and 3 are not revisited.
        for (const LevelSaveData& saveData : userData->levelUserData().levelSaveDatas()) {
            highest = std::max<std::int64_t>(highest, saveData.levelIndex());
        }
        // After the last level the game starts on the last one again; a saved index below 0
        // (a damaged save) starts on the first.
        chosen = std::clamp<std::int64_t>(highest + 1, 0, count - 1);
        // With 10 levels, a highest index of 9 is normal and starts on index 9 without a warning.
        // A highest index of 12 also ends on 9 but is logged, as it can come from a save made with
        // a longer list.
        if (highest < -1 || highest >= count) {
            Platform::Log::Warning(std::string(LogTag) + "SetFirstLevelModel | saved level index " +
                                   std::to_string(highest) + " lies outside the " + std::to_string(count) +
                                   " levels; starting on level " + std::to_string(chosen + 1));
        }
    }
    std::shared_ptr<LevelModel> model = models[static_cast<std::size_t>(chosen)];
    Publish(model);
    return model.get();
}

void LevelManager::SetNextLevelModel() {
    LevelModel* current = _levelModelRuntimeData != nullptr ? _levelModelRuntimeData->curLevelModel() : nullptr;
    if (current == nullptr) {
        SetFirstLevelModel();
        return;
    }
    const auto count = static_cast<std::int64_t>(_allLevelModels().size());
    if (count == 0) {
        Platform::Log::Error(std::string(LogTag) + "SetNextLevelModel | there are no levels; nothing is published");
        return;
    }
    // Goes by the current level's position and ignores the save. After the last level it wraps
    // round: with 10 levels, index 9 gives 10, which becomes 0, whereas SetFirstLevelModel would
    // stay on the last level. The 64-bit sum cannot overflow.
    std::int64_t next = static_cast<std::int64_t>(current->levelIndex()) + 1;
    if (next >= count || next < 0) {
        next = 0;
    }
    Publish(ModelAt(static_cast<int>(next)));
}

// Null clears the current level. Any other pointer is looked up in the list first, because
// publishing needs the shared owner of the model and not just its address; an unknown model leaves
// the current level unchanged.
void LevelManager::SetCurLevelModel(LevelModel* levelModel) {
    if (levelModel == nullptr) {
        Publish(nullptr);
        return;
    }
    for (const auto& model : _allLevelModels()) {
        if (model.get() == levelModel) {
            Publish(model);
            return;
        }
    }
    Platform::Log::Warning(std::string(LogTag) + "SetCurLevelModel | level " +
                           std::to_string(levelModel->levelNumber()) + " is not one of this manager's levels");
}

// ---- lookups for the models ---------------------------------------------------------------

const LevelRemoteConfig* LevelManager::GetLevelModelConfig(const LevelModel& levelModel) {
    // The pointer leads into the dictionary and ends with its entry at the next TaskInit.
    // LevelModel copies the row at once and so does not depend on that.
    auto found = _levelModelConfigDict.find(&levelModel);
    return found != _levelModelConfigDict.end() ? &found->second : nullptr;
}

std::shared_ptr<const LevelDataPair> LevelManager::GetLevelDataPair(const LevelModel& levelModel) {
    auto found = _levelModelMapDatasDict.find(&levelModel);
    return found != _levelModelMapDatasDict.end() ? found->second : nullptr;
}

// Returns null when no save record is loaded, when the model is not from this manager, or when the
// level has no element and none may be created. The pointer leads into a vector, so adding another
// element can invalidate it; use it at once and do not keep it.
const LevelSaveData* LevelManager::GetLevelSaveData(const LevelModel& levelModel, bool isCreateNewIfNull) {
    UserData* userData = _userData();
    if (userData == nullptr || !IsOwnModel(levelModel)) {
        return nullptr;
    }
    std::vector<LevelSaveData>& saveDatas = userData->levelUserData().levelSaveDatas();
    auto found = std::find_if(saveDatas.begin(), saveDatas.end(), [&](const LevelSaveData& saveData) {
        return saveData.levelIndex() == levelModel.levelIndex();
    });
    if (found != saveDatas.end()) {
        return &*found;
    }
    if (!isCreateNewIfNull) {
        return nullptr;
    }
    // Appending keeps the list in order of first completion. The new element starts as not
    // completed, and the caller sets the flag afterwards.
    saveDatas.emplace_back(levelModel.levelIndex());
    userData->SelfSave();
    return &saveDatas.back();
}

void LevelManager::SetIsCompleted(const LevelModel& levelModel, bool value) {
    UserData* userData = _userData();
    if (userData == nullptr) {
        Platform::Log::Error(std::string(LogTag) + "SetIsCompleted | no save record is loaded; level " +
                             std::to_string(levelModel.levelNumber()) + " is not recorded");
        return;
    }
    // Called for its side effect of adding a missing element; the returned pointer is only tested
    // for null.
    if (GetLevelSaveData(levelModel, true) == nullptr) {
        Platform::Log::Warning(std::string(LogTag) + "SetIsCompleted | level " +
                               std::to_string(levelModel.levelNumber()) + " is not one of this manager's levels");
        return;
    }
    // Looked up again: the save above may not be the last change of the list.
    for (LevelSaveData& saveData : userData->levelUserData().levelSaveDatas()) {
        if (saveData.levelIndex() == levelModel.levelIndex()) {
            saveData.SetIsCompleted(value);
            break;
        }
    }
    // A level completed for the first time is therefore saved twice: once when its element is
    // added and again here with the flag set.
    userData->SelfSave();
}

// ---- map download -------------------------------------------------------------------------

Platform::Task<LevelManager::MapDownload> LevelManager::DownloadMap(LevelManager& owner, std::string link,
                                                                     Platform::CancellationToken cancelToken) {
    auto outcome = std::make_shared<MapDownload>();
    auto load = std::make_shared<TextStorageReactive>();
    std::shared_ptr<ObservableReactive> join = ObservableReactive::WhenAll({load});
    // The handler is attached before the load starts, so that a load completing inside the start
    // call still reaches it. It captures the shared outcome by value, which keeps the outcome
    // alive for as long as the handler exists.
    join->SubscribeOneData([outcome](bool isAllSuccess, const ObservableReactive::Storages& storages) {
        outcome->done = true;
        outcome->success = isAllSuccess;
        if (isAllSuccess && !storages.empty()) {
            if (auto* text = dynamic_cast<const TextStorageReactive*>(storages.front().get())) {
                outcome->text = text->text();
            }
        }
    });
    // A blank or unusable link completes inside this call.
    load->OnStartLoadData(owner, link, MapDownloadTimeoutSeconds, StorageOption::CloudOnly, true,
                          Kirra3::ContentLoader::ContentDownloadLimits::Load().mapMaxBytes);

    // The load has its own time limit, and this deadline lies 5 seconds beyond it, so a normal
    // timeout is reported by the load itself before the wait is given up.
    const double giveUpAt = Platform::Time::RealtimeSinceStartup() + MapDownloadTimeoutSeconds + MapGiveUpMarginSeconds;
    std::function<bool()> finished = [outcome, giveUpAt] {
        return outcome->done || Platform::Time::RealtimeSinceStartup() >= giveUpAt;
    };
    Platform::Tasks::WaitAwaiter wait = Platform::Tasks::WaitUntil(finished, cancelToken);
    co_await wait;
    if (!outcome->done) {
        Platform::Log::Warning(std::string(LogTag) + "The map at " + link + " gave no answer in time");
        join->SubscribeOneData({});
    }
    // The caller receives a copy, so whatever happens to the shared outcome later cannot change
    // the result it is working with.
    co_return *outcome;
}

Platform::Task<bool> LevelManager::DoDownloadLevelDataPair(LevelModel& levelModel) {
    auto found = _levelModelMapDatasDict.find(&levelModel);
    if (found == _levelModelMapDatasDict.end()) {
        Platform::Log::Error(std::string(LogTag) + "DoDownloadLevelDataPair | level " +
                             std::to_string(levelModel.levelNumber()) + " is not one of this manager's levels");
        co_return false;
    }
    // Shared with the model, so the texts reach it even if the list is rebuilt meanwhile.
    std::shared_ptr<LevelDataPair> pair = found->second;
    // The model lives as long as its list entry; holding it keeps it alive across the waits.
    std::shared_ptr<LevelModel> model;
    for (const auto& candidate : _allLevelModels()) {
        if (candidate.get() == &levelModel) {
            model = candidate;
        }
    }
    // Stops with this service's object, which runs the requests.
    Platform::CancellationToken token = Platform::CancellationToken::FromObject(*this);

    // Progress counts finished attempts, not successes: it goes from 0 to 0.5 after the first map
    // and to 1 after the second, even if either failed. The maps are fetched one after the other.
    levelModel.SetDownLoadProgress(0);
    MapDownload map1 = co_await DownloadMap(*this, pair->levelMapData1Link(), token);
    levelModel.SetDownLoadProgress(levelModel.downLoadProgress().value_or(0) + 0.5f);
    MapDownload map2 = co_await DownloadMap(*this, pair->levelMapData2Link(), token);
    levelModel.SetDownLoadProgress(levelModel.downLoadProgress().value_or(0) + 0.5f);

    // Both texts are stored or neither is. With one map missing, the pair stays as it was, so the
    // model does not see half a level and a later call requests both maps again.
    if (map1.success && map2.success) {
        pair->SetLevelMapDataJson1(std::move(map1.text));
        pair->SetLevelMapDataJson2(std::move(map2.text));
        co_return true;
    }
    // Both results are logged together, so one line tells which of the two maps failed.
    Platform::Log::Error(std::string("[LevelManager]|LevelDataPair|FAILED|task1Result:") + TrueFalse(map1.success) +
                         "|task2Result:" + TrueFalse(map2.success));
    co_return false;
}

} // namespace Pennfold::ModuleLevel
