#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/RecordType.h"

namespace Kirra3::ContentLoader {

// The most one configuration table may bring, by its name.
struct ContentTableLimit {
    std::string name;
    std::int64_t maxBytes = 0;
};

PLATFORM_RECORD(ContentTableLimit, "Kirra3.ContentLoader.ContentTableLimit", FIELD(name), FIELD(maxBytes))

// How large downloaded content may be, as shipped in "configs/downloads": a download past its
// limit fails at once (and falls back to the cached or shipped copy where it has one), so a
// broken or hostile server cannot fill the memory.
struct ContentDownloadLimits {
    static constexpr const char* ContentPath = "configs/downloads";

    // A table without an entry of its own in `tables`.
    std::int64_t tableMaxBytes = 1024 * 1024;
    std::vector<ContentTableLimit> tables;
    // One level map.
    std::int64_t mapMaxBytes = 256 * 1024;

    // The limit of the table of that name.
    std::int64_t TableMaxBytes(std::string_view name) const;

    // The shipped limits; a missing or broken file is logged and the defaults stand, and a limit
    // that is not above 0 is replaced by its default.
    static ContentDownloadLimits Load();
};

PLATFORM_RECORD(ContentDownloadLimits, "Kirra3.ContentLoader.ContentDownloadLimits", FIELD(tableMaxBytes),
                FIELD(tables), FIELD(mapMaxBytes))

} // namespace Kirra3::ContentLoader
