#include "shell/app/StartupSettings.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

StartupSettings StartupSettings::Load() {
    StartupSettings defaults;
    auto text = Platform::ContentFolder::LoadText(ContentPath);
    if (!text.ok) {
        Platform::Log::Warning(std::string("[GameManager] No start-up settings (") + ContentPath + "): " + text.message);
        return defaults;
    }
    StartupSettings read;
    Platform::JsonReadResult result = Platform::JsonRecord::Read(text.value, read);
    if (!result.ok) {
        Platform::Log::Error(std::string("[GameManager] Start-up settings ") + ContentPath +
                             " are broken, using the defaults for what could not be read: " + result.message);
        if (!result.parsed) {
            return defaults;
        }
    }
    // A wait of zero or less (or not a number) would skip the service altogether.
    if (!(read.serviceReadyTimeoutSeconds > 0)) {
        Platform::Log::Error(std::string("[GameManager] Start-up settings ") + ContentPath +
                             ": serviceReadyTimeoutSeconds must be above 0, using " +
                             std::to_string(defaults.serviceReadyTimeoutSeconds));
        read.serviceReadyTimeoutSeconds = defaults.serviceReadyTimeoutSeconds;
    }
    return read;
}
