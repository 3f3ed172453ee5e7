#include "foundation/log/LogV2.h"

#include <string>

#include "platform/core/Log.h"

namespace {

std::string Line(std::string_view tag, std::string_view message) {
    std::string line;
    line.reserve(tag.size() + message.size() + 3);
    line += '[';
    line += tag;
    line += "] ";
    line += message;
    return line;
}

} // namespace

// The context object is accepted for call sites that point a line at an object; the engine log
// here has no object link, so it is not printed.
void LogV2::Log(std::string_view tag, std::string_view message, const Platform::Object*) {
    Platform::Log::Info(Line(tag, message));
}

void LogV2::LogWarning(std::string_view tag, std::string_view message, const Platform::Object*) {
    Platform::Log::Warning(Line(tag, message));
}

void LogV2::LogError(std::string_view tag, std::string_view message, const Platform::Object*) {
    Platform::Log::Error(Line(tag, message));
}
