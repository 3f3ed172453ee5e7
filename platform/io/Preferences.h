#pragma once

#include "platform/io/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Platform {

// The engine's key-value store: int, float and text values under text keys, kept in memory and
// written to one JSON file by Save (atomically, so a crash mid-save leaves the last good file).
// Reading a key as another kind than it was stored as gives the default, like a missing key.
//
// An unreadable file (broken JSON, wrong shape, unreadable entries) never stops the game: the
// readable entries load, the file is renamed aside (<name>.unreadable-<time>) so nothing is lost,
// and one error line is logged.
class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    // The store over DataFolder::File(FileName), loaded on first use.
    static Preferences& Shared();
    // Drops the shared store; the next Shared() loads again from the current data folder.
    // Unsaved changes are lost, as on a crash.
    static void ResetShared();

    explicit Preferences(std::filesystem::path file);

    const std::filesystem::path& File() const { return _file; }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;

    // Writes every value to the file; on failure the file keeps its previous content.
    Result Save();

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void SetAside(const std::string& reason);

    std::filesystem::path _file;
    mutable std::mutex _mutex;
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Platform
