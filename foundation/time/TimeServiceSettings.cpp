#include "foundation/time/TimeServiceSettings.h"

#include <string>

#include "platform/io/ShippedSettings.h"

namespace {
constexpr const char* LogTag = "[TimeManager]";
constexpr const char* Name = "time service settings";
} // namespace

TimeServiceSettings TimeServiceSettings::Load() {
    const TimeServiceSettings defaults;
    TimeServiceSettings read;
    Platform::ShippedSettings::Read(ContentPath, LogTag, Name, read);
    if (!(read.requestTimeoutSeconds > 0)) {
        Platform::ShippedSettings::ReportOutOfRange(ContentPath, LogTag, Name,
                                                    "requestTimeoutSeconds must be above 0, using " +
                                                        std::to_string(defaults.requestTimeoutSeconds));
        read.requestTimeoutSeconds = defaults.requestTimeoutSeconds;
    }
    if (read.maxReplyBytes <= 0) {
        Platform::ShippedSettings::ReportOutOfRange(ContentPath, LogTag, Name,
                                                    "maxReplyBytes must be above 0, using " +
                                                        std::to_string(defaults.maxReplyBytes));
        read.maxReplyBytes = defaults.maxReplyBytes;
    }
    return read;
}
