/*
 * Reads the map size limits over a record that starts on the built-in values, then passes both
 * through a check against 0, so a shipped maxColumns of 0 or -5 ends up as 64.
 */
#include "gameplay/level/LevelMapSettings.h"

#include <string>

#include "platform/io/ShippedSettings.h"

namespace Pennfold::ModuleLevel {
namespace {
constexpr const char* LogTag = "[LevelHelper]";
constexpr const char* Name = "level map settings";
} // namespace

LevelMapSettings LevelMapSettings::Load() {
    const LevelMapSettings defaults;
    LevelMapSettings read;
    Platform::ShippedSettings::Read(ContentPath, LogTag, Name, read);
    Platform::ShippedSettings::KeepAbove(read.maxColumns, 0, defaults.maxColumns, ContentPath, LogTag, Name, "maxColumns");
    Platform::ShippedSettings::KeepAbove(read.maxRows, 0, defaults.maxRows, ContentPath, LogTag, Name, "maxRows");
    return read;
}

} // namespace Pennfold::ModuleLevel
