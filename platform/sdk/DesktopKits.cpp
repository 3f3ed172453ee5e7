/*
 * Installs the desktop version of each service as its current one and takes them out again.
 * Install creates a single event log and shares it with analytics, attribution and engine
 * analytics, so their events land in one file and one upload queue. Uninstall empties the same
 * slots and then gives up the log.
 */
#include "platform/sdk/DesktopKits.h"

#include "platform/core/Application.h"
#include "platform/io/DataFolder.h"
#include "platform/sdk/ads/AdMediation.h"
#include "platform/sdk/ads/AdQuality.h"
#include "platform/sdk/ads/DesktopAdMediation.h"
#include "platform/sdk/ads/DesktopAdQuality.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/analytics/DesktopAnalytics.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/attribution/DesktopAttribution.h"
#include "platform/sdk/engineanalytics/DesktopEngineAnalytics.h"
#include "platform/sdk/engineanalytics/EngineAnalytics.h"
#include "platform/sdk/remoteconfig/DesktopRemoteConfig.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"
#include "platform/sdk/store/DesktopStore.h"
#include "platform/sdk/store/Store.h"

namespace Platform::Sdk {

void DesktopKits::Install(HttpClientSettings http) {
    // Comes first, because three of the kits below take the log in their constructors. http is
    // copied, not moved, as the remote config needs it too.
    _eventLog = std::make_shared<DesktopEventLog>(DataFolder::File(DesktopEventLog::FileName),
                                                  EventUploadSettings::Load(), http);
    Analytics::SetCurrent(std::make_shared<DesktopAnalytics>(_eventLog));
    RemoteConfig::SetCurrent(std::make_shared<DesktopRemoteConfig>(RemoteConfigSettings::Load(), http));
    Attribution::SetCurrent(
        std::make_shared<DesktopAttribution>(_eventLog, DataFolder::File(DesktopAttribution::IdFileName)));
    EngineAnalytics::SetCurrent(std::make_shared<DesktopEngineAnalytics>(_eventLog));
    Store::SetCurrent(std::make_shared<DesktopStore>(DesktopStoreSettings::Load(),
                                                     DataFolder::File(DesktopStoreReceipts::FileName)));
    // Kept in a local so that noNetwork can be read before the settings are moved into the ad kit;
    // ads must not be used after that.
    DesktopAdSettings ads = DesktopAdSettings::Load();
    if (ads.noNetwork) {
        // The switch stands for a device without network, for the whole game.
        Application::SetInternetReachability(NetworkReachability::NotReachable);
    }
    AdMediation::SetCurrent(std::make_shared<DesktopAdMediation>(std::move(ads)));
    AdQuality::SetCurrent(std::make_shared<DesktopAdQuality>());
}

void DesktopKits::Uninstall() {
    Analytics::SetCurrent(nullptr);
    RemoteConfig::SetCurrent(nullptr);
    Attribution::SetCurrent(nullptr);
    EngineAnalytics::SetCurrent(nullptr);
    Store::SetCurrent(nullptr);
    AdMediation::SetCurrent(nullptr);
    AdQuality::SetCurrent(nullptr);
    // Drops this class's own share, after the slots have let go of the kits. The log closes its
    // file and cancels a running post when its last owner is gone, so a kit still held elsewhere
    // keeps it open.
    _eventLog.reset();
}

} // namespace Platform::Sdk
