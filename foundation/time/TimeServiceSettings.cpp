#include "foundation/time/TimeServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/io/ShippedSettings.h"

TimeServiceSettings TimeServiceSettings::Load() {
    TimeServiceSettings settings;
    TimeServiceSettings read;
    Platform::ShippedSettings::Read(ContentPath, "[TimeManager]", "time service settings", read);
    if (!(read.requestTimeoutSeconds > 0)) {
        Platform::Log::Error(std::string("[TimeManager] Time service settings ") + ContentPath +
                             ": requestTimeoutSeconds must be above 0, using " +
                             std::to_string(settings.requestTimeoutSeconds));
        read.requestTimeoutSeconds = settings.requestTimeoutSeconds;
    }
    return read;
}
