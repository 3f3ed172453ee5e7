#include "debug/DebugToolSettings.h"

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

namespace Tovrik::ModuleGMTool2 {

DebugToolSettings DebugToolSettings::Load() {
    const DebugToolSettings defaults;
    auto text = Platform::ContentFolder::LoadText(ContentPath);
    if (!text.ok) {
        Platform::Log::Warning(std::string("[GMTool2] No debug tool settings (") + ContentPath + "): " + text.message);
        return defaults;
    }
    DebugToolSettings read;
    Platform::JsonReadResult result = Platform::JsonRecord::Read(text.value, read);
    if (!result.ok) {
        Platform::Log::Error(std::string("[GMTool2] Debug tool settings ") + ContentPath +
                             " are broken, using the defaults for what could not be read: " + result.message);
        if (!result.parsed) {
            return defaults;
        }
    }
    // A timeout of zero or less would forget every digit at once.
    if (!(read.timeout > 0)) {
        Platform::Log::Error(std::string("[GMTool2] Debug tool settings ") + ContentPath +
                             ": timeout must be above 0, using " + std::to_string(defaults.timeout));
        read.timeout = defaults.timeout;
    }
    return read;
}

} // namespace Tovrik::ModuleGMTool2
