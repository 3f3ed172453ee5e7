/*
 * Works out the per-user data folder afresh on each call, from the override, the environment and
 * the home folder in that order. Only the override is stored, under overrideMutex, so a changed
 * variable shows at the next call. Path and File just build paths; Ensure is the one that makes
 * the folder.
 */
#include "platform/io/DataFolder.h"

#include "platform/io/Files.h"

#include <cstdlib>
#include <mutex>

#include <pwd.h>
#include <unistd.h>

namespace Platform {
namespace {

namespace fs = std::filesystem;

std::mutex overrideMutex;
fs::path overridePath;

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? fs::path(value) : fs::path();
}

fs::path HomeFolder() {
    fs::path home = FromEnvironment("HOME");
    if (!home.empty()) {
        return home;
    }
    // Reached when HOME is unset or empty: the user database may still know the folder.
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

} // namespace

fs::path DataFolder::Path() {
    {
        // Held only while the override is copied, not during the lookups below.
        std::lock_guard lock(overrideMutex);
        if (!overridePath.empty()) {
            return overridePath;
        }
    }
    // Used as it stands, without FolderName: /tmp/a here gives /tmp/a, while XDG_DATA_HOME=/tmp/a
    // gives /tmp/a/pennfold.
    if (fs::path fromVariable = FromEnvironment(EnvironmentVariable); !fromVariable.empty()) {
        return fromVariable;
    }
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (fs::path xdg = FromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) {
        return xdg / FolderName;
    }
    if (fs::path home = HomeFolder(); !home.empty()) {
        return home / ".local" / "share" / FolderName;
    }
    // No home at all (a bare service account): keep the data beside the working folder.
    return fs::path(".") / FolderName;
}

fs::path DataFolder::File(std::string_view name) {
    // The name has to be relative, since joining an absolute path would replace the folder.
    return Path() / fs::path(name);
}

ValueResult<fs::path> DataFolder::Ensure() {
    fs::path path = Path();
    if (Result made = Files::EnsureFolder(path); !made.ok) {
        return ValueResult<fs::path>::Failure(made.message);
    }
    return ValueResult<fs::path>::Success(path);
}

void DataFolder::SetOverride(const fs::path& path) {
    std::lock_guard lock(overrideMutex);
    overridePath = path;
}

} // namespace Platform
