/*
 * Runs a service's table downloads alongside its dependency wait, then lets TaskInit work from the
 * results. TaskDownLoadCloudConfig builds one _downloads entry per table, at the same index as in
 * _cloudConfigs, and starts a storage load for it. The loads answer through OnTableLoaded and
 * OnTableProgress, which find their entry by that index, while a loop at the end of the frame
 * checks for overdue loads and ends when no entry is open. An entry's finished flag closes it:
 * whichever comes first, an answer or the time limit, decides the outcome.
 */
#include "foundation/services/GameServicesCloudConfigBase.h"

#include <algorithm>

#include "foundation/services/RemoteConfigSwitch.h"
#include "foundation/storage/ContentDownloadLimits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"

namespace Tovrik::GameInitializer {

using Kirra3::ContentLoader::BytesStorageReactive;
using Kirra3::ContentLoader::LoadType;
using Kirra3::ContentLoader::StorageOption;
using Kirra3::ContentLoader::StorageReactive;

// The handlers registered on the loads capture this, so they must be removed before the object
// goes away.
GameServicesCloudConfigBase::~GameServicesCloudConfigBase() {
    AbandonDownloads();
}

std::pair<std::string, StorageOption>
GameServicesCloudConfigBase::GetUrlConfig(const CloudConfig& config) const {
    // Tested first, so a table's urlFirebase has no effect while debug is on.
    if (_useDebug) {
        return {config.urlDebug(), StorageOption::CloudPrioritized};
    }
    const std::string& url = config.urlFirebase().empty() ? config.url() : config.urlFirebase();
    return {url, StorageOption::CloudPrioritizedAndEmbed};
}

Platform::Task<void> GameServicesCloudConfigBase::TaskLoadService(Platform::CancellationToken cancelToken) {
    std::vector<Platform::Task<void>> first;
    first.push_back(TaskDownLoadCloudConfig(cancelToken));
    first.push_back(TaskWaitServicesInited(cancelToken, waitForServices()));
    // TaskInit must not start before both are done, since it may need the tables as well as the
    // services waited for. A failed table is logged and does not stop the sequence, so TaskInit
    // has to cope with FirstTableData() returning null.
    Platform::Task<void> both = Platform::Tasks::WhenAll(std::move(first));
    co_await both;
    co_await TaskInit(cancelToken);
    co_await OnSuccess(cancelToken);
}

Platform::Task<void> GameServicesCloudConfigBase::TaskDownLoadCloudConfigWhileRemoteConfig(
    Platform::CancellationToken cancelToken) {
    if (!RemoteConfigSwitch::IsOn()) {
        return Platform::Tasks::Completed();
    }
    // The qualified name bypasses virtual dispatch, so an override of TaskDownLoadCloudConfig can
    // call this method without recursing into itself.
    return GameServicesCloudConfigBase::TaskDownLoadCloudConfig(std::move(cancelToken));
}

Platform::Task<void>
GameServicesCloudConfigBase::TaskDownLoadCloudConfig(Platform::CancellationToken cancelToken) {
    // A repeated load starts from an empty list. Handlers of the previous run would otherwise
    // write into the new entries, because they carry nothing but an index.
    AbandonDownloads();
    _progressDownloadConfig = 0;
    if (_cloudConfigs.empty()) {
        // UpdateProgress leaves the value alone when there are no entries, so full progress is set
        // here.
        _progressDownloadConfig = 1;
        co_return;
    }
    const Kirra3::ContentLoader::ContentDownloadLimits limits = Kirra3::ContentLoader::ContentDownloadLimits::Load();
    // Sized once: the handlers find their entry by index.
    _downloads.resize(_cloudConfigs.size());
    for (std::size_t i = 0; i < _downloads.size() && i < _cloudConfigs.size(); ++i) {
        auto load = std::make_shared<BytesStorageReactive>(ConfigStoragePrefix);
        PendingLoad& pending = _downloads[i];
        pending.load = load;
        // With the constants 20 and 5, a load started at second 100 is given up from second 125
        // on.
        pending.giveUpAt =
            Platform::Time::RealtimeSinceStartup() + DownloadTimeoutSeconds + GiveUpMarginSeconds;
        // Both handlers and pending.load must be in place before OnStartLoadData. A load that
        // completes inside that call would otherwise go unnoticed, and the loop below would wait
        // for its give-up time.
        pending.completedHandler =
            load->OnCompletedLoadData.Add(this, [this, i](StorageReactive&) { OnTableLoaded(i); });
        pending.progressHandler =
            load->OnProgressLoadData.Add(this, [this, i](float p) { OnTableProgress(i, p); });
        std::pair<std::string, StorageOption> address = GetUrlConfig(_cloudConfigs[i]);
        // A blank or unusable address completes inside this call.
        load->OnStartLoadData(*this, address.first, DownloadTimeoutSeconds, address.second, true,
                              limits.TableMaxBytes(_cloudConfigs[i].configName()));
    }
    // If the loads all completed while being started, no frame is waited for. Otherwise the
    // overdue check after each frame bounds the wait even when a load stays silent.
    while (!AllLoadsFinished()) {
        co_await Platform::Tasks::EndOfFrame(cancelToken);
        GiveUpOverdueLoads();
    }
}

void GameServicesCloudConfigBase::OnTableLoaded(std::size_t index) {
    // Ignores a second answer, and one for an entry that was already given up.
    if (index >= _downloads.size() || _downloads[index].finished) {
        return;
    }
    PendingLoad& pending = _downloads[index];
    pending.finished = true;
    pending.progress = 1;
    const auto& outcome = pending.load->ReceiveData();
    const std::vector<std::uint8_t>* bytes = pending.load->bytes();
    std::string name = index < _cloudConfigs.size() ? _cloudConfigs[index].configName() : std::string();
    if (outcome.loadType != LoadType::Error && bytes != nullptr) {
        // SetCloudConfigs may have put in a shorter list since the download began, so the index is
        // checked again. The bytes are copied into the table and so outlive the load.
        if (index < _cloudConfigs.size()) {
            _cloudConfigs[index].SetDataDownloaded(*bytes);
        }
    } else {
        Platform::Log::Warning(LogPrefix() + name + " was not loaded: " + outcome.message);
    }
    UpdateProgress();
}

void GameServicesCloudConfigBase::OnTableProgress(std::size_t index, float progress) {
    if (index >= _downloads.size() || _downloads[index].finished) {
        return;
    }
    // Clamped so that an odd report from one load cannot distort the mean over the tables.
    _downloads[index].progress = std::clamp(progress, 0.0f, 1.0f);
    UpdateProgress();
}

// Closes the entries whose time is up, counting them as complete for progress, and detaches their
// handlers. The table itself is not touched, so bytes from an earlier download remain.
void GameServicesCloudConfigBase::GiveUpOverdueLoads() {
    double now = Platform::Time::RealtimeSinceStartup();
    bool changed = false;
    for (std::size_t i = 0; i < _downloads.size(); ++i) {
        PendingLoad& pending = _downloads[i];
        if (pending.finished || now < pending.giveUpAt) {
            continue;
        }
        pending.finished = true;
        pending.progress = 1;
        if (pending.load) {
            pending.load->OnCompletedLoadData.Remove(pending.completedHandler);
            pending.load->OnProgressLoadData.Remove(pending.progressHandler);
        }
        std::string name = i < _cloudConfigs.size() ? _cloudConfigs[i].configName() : std::string();
        Platform::Log::Warning(LogPrefix() + name + " gave no answer in time; going on without it");
        changed = true;
    }
    if (changed) {
        UpdateProgress();
    }
}

// True for an empty list as well.
bool GameServicesCloudConfigBase::AllLoadsFinished() const {
    return std::all_of(_downloads.begin(), _downloads.end(), [](const PendingLoad& p) { return p.finished; });
}

// Takes the mean over the entries. With three tables, one finished, one at 0.5 and one at 0, the
// sum is 1.5 and the progress 0.5.
void GameServicesCloudConfigBase::UpdateProgress() {
    if (_downloads.empty()) {
        return;
    }
    float sum = 0;
    for (const PendingLoad& pending : _downloads) {
        sum += pending.finished ? 1.0f : pending.progress;
    }
    _progressDownloadConfig = std::clamp(sum / static_cast<float>(_downloads.size()), 0.0f, 1.0f);
}

// The handler ids live in the entries, so the handlers are removed before the list is cleared.
void GameServicesCloudConfigBase::AbandonDownloads() {
    for (PendingLoad& pending : _downloads) {
        if (pending.load) {
            pending.load->OnCompletedLoadData.Remove(pending.completedHandler);
            pending.load->OnProgressLoadData.Remove(pending.progressHandler);
        }
    }
    _downloads.clear();
}

// A successful download of zero bytes gives a pointer to an empty vector, not null. The pointer
// leads into the table, so it must not be kept across SetCloudConfigs or a new download.
const std::vector<std::uint8_t>* GameServicesCloudConfigBase::FirstTableData() const {
    if (_cloudConfigs.empty() || !_cloudConfigs.front().dataDownloaded()) {
        return nullptr;
    }
    return &*_cloudConfigs.front().dataDownloaded();
}

std::string GameServicesCloudConfigBase::LogPrefix() const {
    // A service without a configured name is identified by its place in the scene.
    std::string name = serviceName().empty() ? GetGameObject().Path() : serviceName();
    return "[GameServicesCloudConfigBase] " + name + " | ";
}

} // namespace Tovrik::GameInitializer
