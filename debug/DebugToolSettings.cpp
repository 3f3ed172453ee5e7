#include "debug/DebugToolSettings.h"

#include "platform/io/ShippedSettings.h"

namespace Tovrik::ModuleGMTool2 {
namespace {
constexpr const char* LogTag = "[GMTool2]";
constexpr const char* Name = "debug tool settings";
} // namespace

DebugToolSettings DebugToolSettings::Load() {
    const DebugToolSettings defaults;
    DebugToolSettings read;
    Platform::ShippedSettings::Read(ContentPath, LogTag, Name, read);
    // A timeout of zero or less would forget every digit at once.
    Platform::ShippedSettings::KeepAbove(read.timeout, decltype(read.timeout){0}, defaults.timeout, ContentPath, LogTag,
                                         Name, "timeout");
    return read;
}

} // namespace Tovrik::ModuleGMTool2
