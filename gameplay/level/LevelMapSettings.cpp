#include "gameplay/level/LevelMapSettings.h"

#include <string>

#include "platform/io/ContentSettings.h"

namespace Pennfold::ModuleLevel {
namespace {
constexpr const char* LogTag = "[LevelHelper] ";
constexpr const char* Name = "level map settings";

void KeepPositive(int& value, int fallback, const char* what) {
    if (value > 0) {
        return;
    }
    Platform::ContentSettings::ReportOutOfRange(LevelMapSettings::ContentPath, LogTag, Name,
                                                std::string(what) + " must be above 0, using " +
                                                    std::to_string(fallback));
    value = fallback;
}
} // namespace

LevelMapSettings LevelMapSettings::Load() {
    const LevelMapSettings defaults;
    LevelMapSettings read = Platform::ContentSettings::Load<LevelMapSettings>(ContentPath, LogTag, Name);
    KeepPositive(read.maxColumns, defaults.maxColumns, "maxColumns");
    KeepPositive(read.maxRows, defaults.maxRows, "maxRows");
    return read;
}

} // namespace Pennfold::ModuleLevel
