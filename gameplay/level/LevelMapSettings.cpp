#include "gameplay/level/LevelMapSettings.h"

#include <string>

#include "platform/io/ShippedSettings.h"

namespace Pennfold::ModuleLevel {
namespace {
constexpr const char* LogTag = "[LevelHelper]";
constexpr const char* Name = "level map settings";

void KeepPositive(int& value, int fallback, const char* what) {
    if (value > 0) {
        return;
    }
    Platform::ShippedSettings::ReportOutOfRange(LevelMapSettings::ContentPath, LogTag, Name,
                                                std::string(what) + " must be above 0, using " +
                                                    std::to_string(fallback));
    value = fallback;
}
} // namespace

LevelMapSettings LevelMapSettings::Load() {
    const LevelMapSettings defaults;
    LevelMapSettings read;
    Platform::ShippedSettings::Read(ContentPath, LogTag, Name, read);
    KeepPositive(read.maxColumns, defaults.maxColumns, "maxColumns");
    KeepPositive(read.maxRows, defaults.maxRows, "maxRows");
    return read;
}

} // namespace Pennfold::ModuleLevel
