#include "shell/app/StartupSettings.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/io/ShippedSettings.h"

StartupSettings StartupSettings::Load() {
    StartupSettings defaults;
    StartupSettings read;
    Platform::ShippedSettings::Read(ContentPath, "[GameManager]", "start-up settings", read);
    // A wait of zero or less (or not a number) would skip the service altogether.
    if (!(read.serviceReadyTimeoutSeconds > 0)) {
        Platform::Log::Error(std::string("[GameManager] Start-up settings ") + ContentPath +
                             ": serviceReadyTimeoutSeconds must be above 0, using " +
                             std::to_string(defaults.serviceReadyTimeoutSeconds));
        read.serviceReadyTimeoutSeconds = defaults.serviceReadyTimeoutSeconds;
    }
    return read;
}
