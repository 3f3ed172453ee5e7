#include "platform/sdk/DesktopKits.h"

#include "platform/io/DataFolder.h"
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
    _eventLog = std::make_shared<DesktopEventLog>(DataFolder::File(DesktopEventLog::FileName),
                                                  EventUploadSettings::Load(), http);
    Analytics::SetCurrent(std::make_shared<DesktopAnalytics>(_eventLog));
    RemoteConfig::SetCurrent(std::make_shared<DesktopRemoteConfig>(RemoteConfigSettings::Load(), http));
    Attribution::SetCurrent(
        std::make_shared<DesktopAttribution>(_eventLog, DataFolder::File(DesktopAttribution::IdFileName)));
    EngineAnalytics::SetCurrent(std::make_shared<DesktopEngineAnalytics>(_eventLog));
    Store::SetCurrent(std::make_shared<DesktopStore>(DesktopStoreSettings::Load(),
                                                     DataFolder::File(DesktopStoreReceipts::FileName)));
}

void DesktopKits::Uninstall() {
    Analytics::SetCurrent(nullptr);
    RemoteConfig::SetCurrent(nullptr);
    Attribution::SetCurrent(nullptr);
    EngineAnalytics::SetCurrent(nullptr);
    Store::SetCurrent(nullptr);
    _eventLog.reset();
}

} // namespace Platform::Sdk
