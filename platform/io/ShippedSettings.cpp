/*
 * Words the log lines for settings content that is missing, broken or out of range: the first is a
 * warning, the other two are errors, and each starts with the caller's tag.
 */
#include "platform/io/ShippedSettings.h"

#include <cctype>

#include "platform/core/Log.h"

namespace Platform {

void ShippedSettings::LogMissing(std::string_view contentPath, std::string_view logTag, std::string_view what,
                                 const std::string& reason) {
    // The views are copied into strings because + does not join a std::string and a string_view.
    Log::Warning(std::string(logTag) + " No " + std::string(what) + " (" + std::string(contentPath) + "): " + reason);
}

namespace {

// "time service settings" as the start of a sentence.
std::string Capitalised(std::string_view what) {
    std::string named(what);
    if (!named.empty()) {
        // toupper is undefined for negative char values, hence the unsigned char step; only the
        // first byte changes.
        named[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(named[0])));
    }
    return named;
}

} // namespace

void ShippedSettings::LogBroken(std::string_view contentPath, std::string_view logTag, std::string_view what,
                                const std::string& reason) {
    Log::Error(std::string(logTag) + " " + Capitalised(what) + " " + std::string(contentPath) +
               " are broken, using the defaults for what could not be read: " + reason);
}

void ShippedSettings::ReportOutOfRange(std::string_view contentPath, std::string_view logTag, std::string_view what,
                                       std::string_view fault) {
    // Tag "[T]", what "time settings", path "t.json" and fault "x" give "[T] Time settings t.json:
    // x".
    Log::Error(std::string(logTag) + " " + Capitalised(what) + " " + std::string(contentPath) + ": " +
               std::string(fault));
}

} // namespace Platform
