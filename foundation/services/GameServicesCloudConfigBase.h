#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/services/GameServicesBase.h"
#include "foundation/storage/BytesStorageReactive.h"
#include "foundation/storage/StorageOption.h"

namespace Tovrik::GameInitializer {

// A start-up service that first downloads its configuration tables (bytes loads under the storage
// prefix "configs"), while it waits for its wait list, and then initialises from them. A table
// whose download fails or gives no answer keeps what it held; the service reads its first table
// through FirstTableData().
class GameServicesCloudConfigBase : public GameServicesBase {
public:
    // One table: its addresses and, once a download succeeded, its bytes.
    class CloudConfig {
    public:
        CloudConfig() = default;
        CloudConfig(std::string configName, std::string url, std::string urlDebug)
            : _configName(std::move(configName)), _url(std::move(url)), _urlDebug(std::move(urlDebug)) {}

        const std::string& configName() const { return _configName; }
        const std::string& url() const { return _url; }
        const std::string& urlDebug() const { return _urlDebug; }
        // Replaces url() when not empty.
        const std::string& urlFirebase() const { return _urlFirebase; }
        // None until a download succeeds.
        const std::optional<std::vector<std::uint8_t>>& dataDownloaded() const { return _dataDownloaded; }

        void SetUrlFireBase(std::string url) { _urlFirebase = std::move(url); }
        void SetDataDownloaded(std::vector<std::uint8_t> value) { _dataDownloaded = std::move(value); }

    private:
        std::string _configName;
        std::string _url;
        std::string _urlDebug;
        std::string _urlFirebase;
        std::optional<std::vector<std::uint8_t>> _dataDownloaded;
    };

    static constexpr const char* ConfigStoragePrefix = "configs";
    // The time limit of each table request.
    static constexpr int DownloadTimeoutSeconds = 20;
    // A load with no outcome this long after its time limit (its owner stopped running it, say)
    // is given up and counted as finished. The margin lets a timed-out request still fall back to
    // the cached or shipped copy first.
    static constexpr double GiveUpMarginSeconds = 5;

    ~GameServicesCloudConfigBase() override;

    // The download progress, 0 to 1 (the mean over the tables; a finished table counts fully).
    float GetProgress() const override { return _progressDownloadConfig; }

    // The address and source order of one table: url(), or urlFirebase() when set, downloaded
    // first with the shipped copy behind it; with useDebug the debug address, without the
    // shipped copy.
    virtual std::pair<std::string, Kirra3::ContentLoader::StorageOption>
    GetUrlConfig(const CloudConfig& config) const;

    bool useDebug() const { return _useDebug; }
    void SetUseDebug(bool useDebug) { _useDebug = useDebug; }
    const std::vector<CloudConfig>& cloudConfigs() const { return _cloudConfigs; }
    void SetCloudConfigs(std::vector<CloudConfig> cloudConfigs) { _cloudConfigs = std::move(cloudConfigs); }

protected:
    GameServicesCloudConfigBase() = default;

    // Downloads and waits for the wait list together, then initialises and reports.
    Platform::Task<void> TaskLoadService(Platform::CancellationToken cancelToken) override;
    // Loads every table and completes once each has an outcome or was given up.
    virtual Platform::Task<void> TaskDownLoadCloudConfig(Platform::CancellationToken cancelToken);
    // The download of the game's cloud services, run only while the remote-configuration switch
    // is on (RemoteConfigSwitch); otherwise it completes at once.
    Platform::Task<void> TaskDownLoadCloudConfigWhileRemoteConfig(Platform::CancellationToken cancelToken);

    // The downloaded bytes of the first table; none when nothing was downloaded or no table is
    // listed.
    const std::vector<std::uint8_t>* FirstTableData() const;

private:
    struct PendingLoad {
        std::shared_ptr<Kirra3::ContentLoader::BytesStorageReactive> load;
        int completedHandler = 0;
        int progressHandler = 0;
        float progress = 0;
        bool finished = false;
        double giveUpAt = 0;
    };

    void OnTableLoaded(std::size_t index);
    void OnTableProgress(std::size_t index, float progress);
    void GiveUpOverdueLoads();
    bool AllLoadsFinished() const;
    void UpdateProgress();
    // Detaches from the loads of an earlier download, so a late answer changes nothing.
    void AbandonDownloads();
    std::string LogPrefix() const;

    bool _useDebug = false;
    std::vector<CloudConfig> _cloudConfigs;
    float _progressDownloadConfig = 0;
    std::vector<PendingLoad> _downloads;
};

} // namespace Tovrik::GameInitializer
