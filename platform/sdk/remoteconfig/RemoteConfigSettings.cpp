/*
 * Reads the remote-configuration settings from the content, then checks the timeout against a
 * bound of 0, with the struct's own 10 seconds as the fallback.
 */
#include "platform/sdk/remoteconfig/RemoteConfigSettings.h"

#include "platform/io/ContentSettings.h"

namespace Platform::Sdk {

RemoteConfigSettings RemoteConfigSettings::Load() {
    const RemoteConfigSettings defaults;
    RemoteConfigSettings read = LoadContentSettings<RemoteConfigSettings>(ContentPath, "RemoteConfig");
    ShippedSettings::KeepAbove(read.timeoutSeconds, 0.0, defaults.timeoutSeconds, ContentPath, "[RemoteConfig]", "settings", "timeoutSeconds");
    return read;
}

} // namespace Platform::Sdk
