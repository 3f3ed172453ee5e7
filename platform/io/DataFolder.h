#pragma once

#include "platform/io/Result.h"

#include <filesystem>
#include <string_view>

namespace Platform {

// The persistent per-user data folder: save record, preferences, caches, analytics log.
// Chosen, first match wins: the folder given to SetOverride (the app's --data-dir option), the
// environment variable PENNFOLD_DATA_DIR, $XDG_DATA_HOME/pennfold, ~/.local/share/pennfold.
// It is made on demand by Ensure (and by every atomic write into it).
class DataFolder {
public:
    static constexpr const char* EnvironmentVariable = "PENNFOLD_DATA_DIR";
    static constexpr const char* FolderName = "pennfold";

    static std::filesystem::path Path();
    // Path() joined with a file name or relative path.
    static std::filesystem::path File(std::string_view name);
    // Makes the folder when missing and gives its path.
    static ValueResult<std::filesystem::path> Ensure();

    // An empty path removes the override.
    static void SetOverride(const std::filesystem::path& path);
};

} // namespace Platform
