#include "platform/sdk/remoteconfig/RemoteConfigSettings.h"

#include "platform/io/ContentSettings.h"

namespace Platform::Sdk {

RemoteConfigSettings RemoteConfigSettings::Load() {
    const RemoteConfigSettings defaults;
    RemoteConfigSettings read = LoadContentSettings<RemoteConfigSettings>(ContentPath, "RemoteConfig");
    KeepSettingAbove(read.timeoutSeconds, 0.0, defaults.timeoutSeconds, ContentPath, "RemoteConfig", "timeoutSeconds");
    return read;
}

} // namespace Platform::Sdk
