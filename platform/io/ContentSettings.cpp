/*
 * Fetches the text of a shipped settings file and writes the log lines for one that is missing,
 * broken or out of range. ReadText comes first; the two reports are for the caller to use on what
 * it finds in the text. Each line is built from tag, name and path, and the tag is joined without
 * a space, so any gap has to be part of it.
 */
#include "platform/io/ContentSettings.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"

namespace Platform {
namespace {

// "time service settings" as the start of a sentence.
std::string Capitalised(std::string_view name) {
    std::string text(name);
    if (!text.empty()) {
        // toupper is undefined for negative char values, hence the cast.
        text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    }
    return text;
}

} // namespace

std::optional<std::string> ContentSettings::ReadText(std::string_view path, std::string_view tag,
                                                     std::string_view name) {
    ValueResult<std::string> text = ContentFolder::LoadText(path);
    // Every failure of LoadText ends here as a warning, a refused path or a missing content folder
    // included.
    if (!text.ok) {
        Log::Warning(std::string(tag) + "No " + std::string(name) + " (" + std::string(path) +
                     "): " + text.message);
        return std::nullopt;
    }
    return std::move(text.value);
}

void ContentSettings::ReportBroken(std::string_view path, std::string_view tag, std::string_view name,
                                   const std::string& message) {
    Log::Error(std::string(tag) + Capitalised(name) + " " + std::string(path) +
               " are broken, using the defaults for what could not be read: " + message);
}

void ContentSettings::ReportOutOfRange(std::string_view path, std::string_view tag, std::string_view name,
                                       std::string_view fault) {
    Log::Error(std::string(tag) + Capitalised(name) + " " + std::string(path) + ": " + std::string(fault));
}

} // namespace Platform
