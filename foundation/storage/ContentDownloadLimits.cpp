/*
 * Reads the shipped size limits, repairs values that are not positive, and looks up the limit for
 * a table by name.
 */
#include "foundation/storage/ContentDownloadLimits.h"

#include "platform/io/ShippedSettings.h"

namespace Kirra3::ContentLoader {
namespace {
constexpr const char* LogTag = "[ContentLoader]";
constexpr const char* Name = "content download limits";

void KeepPositive(std::int64_t& value, std::int64_t fallback, const std::string& field) {
    Platform::ShippedSettings::KeepAbove<std::int64_t>(value, 0, fallback, ContentDownloadLimits::ContentPath, LogTag,
                                                       Name, field);
}
} // namespace

std::int64_t ContentDownloadLimits::TableMaxBytes(std::string_view name) const {
    // The first entry with an exactly equal name wins; a later duplicate is ignored.
    for (const ContentTableLimit& table : tables) {
        if (table.name == name) {
            return table.maxBytes;
        }
    }
    return tableMaxBytes;
}

ContentDownloadLimits ContentDownloadLimits::Load() {
    const ContentDownloadLimits defaults;
    ContentDownloadLimits read;
    Platform::ShippedSettings::Read(ContentPath, LogTag, Name, read);
    // Must come before the loop, which uses the repaired value as fallback. If the file gives
    // tableMaxBytes as -1 and a table's maxBytes as 0, both end up at 1048576.
    KeepPositive(read.tableMaxBytes, defaults.tableMaxBytes, "tableMaxBytes");
    KeepPositive(read.mapMaxBytes, defaults.mapMaxBytes, "mapMaxBytes");
    for (ContentTableLimit& table : read.tables) {
        KeepPositive(table.maxBytes, read.tableMaxBytes, "the maxBytes of table \"" + table.name + "\"");
    }
    return read;
}

} // namespace Kirra3::ContentLoader
