/*
 * Loads the time service settings from shipped content, then checks the timeout and the reply size
 * against a lower bound of zero, with the built-in defaults as replacements.
 */
#include "foundation/time/TimeServiceSettings.h"

#include <string>

#include "platform/io/ShippedSettings.h"

namespace {
constexpr const char* LogTag = "[TimeManager]";
constexpr const char* Name = "time service settings";
} // namespace

TimeServiceSettings TimeServiceSettings::Load() {
    // A second, untouched object keeps the default values at hand, since Read may overwrite those
    // in the other.
    const TimeServiceSettings defaults;
    TimeServiceSettings read;
    Platform::ShippedSettings::Read(ContentPath, LogTag, Name, read);
    Platform::ShippedSettings::KeepAbove(read.requestTimeoutSeconds, 0.0, defaults.requestTimeoutSeconds, ContentPath,
                                         LogTag, Name, "requestTimeoutSeconds");
    Platform::ShippedSettings::KeepAbove<std::int64_t>(read.maxReplyBytes, 0, defaults.maxReplyBytes, ContentPath,
                                                       LogTag, Name, "maxReplyBytes");
    return read;
}
