#include "foundation/time/TimeServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

TimeServiceSettings TimeServiceSettings::Load() {
    TimeServiceSettings settings;
    auto text = Platform::ContentFolder::LoadText(ContentPath);
    if (!text.ok) {
        Platform::Log::Warning(std::string("[TimeManager] No time service settings (") + ContentPath +
                               "): " + text.message);
        return settings;
    }
    TimeServiceSettings read;
    auto result = Platform::JsonRecord::Read(text.value, read);
    if (!result.ok) {
        // Fields that did not fit keep their defaults; a text that is no JSON object gives all of them.
        Platform::Log::Error(std::string("[TimeManager] Time service settings ") + ContentPath +
                             " are broken, using the defaults for what could not be read: " + result.message);
        if (!result.parsed) {
            return settings;
        }
    }
    if (!(read.requestTimeoutSeconds > 0)) {
        Platform::Log::Error(std::string("[TimeManager] Time service settings ") + ContentPath +
                             ": requestTimeoutSeconds must be above 0, using " +
                             std::to_string(settings.requestTimeoutSeconds));
        read.requestTimeoutSeconds = settings.requestTimeoutSeconds;
    }
    return read;
}
