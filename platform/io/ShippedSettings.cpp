#include "platform/io/ShippedSettings.h"

#include <cctype>

#include "platform/core/Log.h"

namespace Platform {

void ShippedSettings::LogMissing(std::string_view contentPath, std::string_view logTag, std::string_view what,
                                 const std::string& reason) {
    Log::Warning(std::string(logTag) + " No " + std::string(what) + " (" + std::string(contentPath) + "): " + reason);
}

void ShippedSettings::LogBroken(std::string_view contentPath, std::string_view logTag, std::string_view what,
                                const std::string& reason) {
    std::string named(what);
    if (!named.empty()) {
        named[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(named[0])));
    }
    Log::Error(std::string(logTag) + " " + named + " " + std::string(contentPath) +
               " are broken, using the defaults for what could not be read: " + reason);
}

} // namespace Platform
