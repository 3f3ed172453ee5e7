/*
 * Keeps named int, float and string values in memory and stores them as one JSON object. The
 * constructor loads the file; setters and deletions then change only the map, and Save writes it
 * out. Content that cannot be read is logged and the file is renamed, while the entries that could
 * be read stay in use. One mutex guards the values of a store, another the creation and removal of
 * the shared store.
 */
#include "platform/io/Preferences.h"

#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/JsonText.h"
#include "platform/io/TextValue.h"
#include "platform/io/ValueTraits.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>
#include <vector>

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Each entry names its kind, so 1 and 1.0 stay apart and a hand-edited file says what it holds:
//   {"GMTool2_CacheShow":{"int":1},"volume":{"float":0.5},"CONFIG":{"string":"{}"}}
constexpr const char* IntKind = "int";
constexpr const char* FloatKind = "float";
constexpr const char* StringKind = "string";

// Guards only the pointer below; the store locks its own values.
std::mutex sharedMutex;
std::unique_ptr<Preferences> sharedStore;

} // namespace

// Creating the store under the lock gives threads that arrive together the same one, with its file
// already loaded. The reference holds until ResetShared.
Preferences& Preferences::Shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedStore) {
        sharedStore = std::make_unique<Preferences>(DataFolder::File(FileName));
    }
    return *sharedStore;
}

// Destroys the store, so references from Shared must no longer be used. Nothing is saved here; the
// next call of Shared reads the file again.
void Preferences::ResetShared() {
    std::lock_guard lock(sharedMutex);
    sharedStore.reset();
}

// Load takes no lock, since no other thread can know the object yet.
Preferences::Preferences(fs::path file) : _file(std::move(file)) {
    Load();
}

void Preferences::Load() {
    if (!Files::IsFile(_file)) {
        std::error_code error;
        // A missing file is normal and leaves the store empty without a message. Something else at
        // the path, such as a folder, is moved out of the way.
        if (fs::exists(_file, error)) {
            SetAside("it is not a file");
        }
        return;
    }
    auto text = Files::ReadText(_file);
    if (!text.ok) {
        SetAside(text.message);
        return;
    }
    auto parsed = JsonText::Parse(text.value);
    if (!parsed.ok) {
        SetAside(parsed.message);
        return;
    }
    if (!parsed.value.is_object()) {
        SetAside(std::string("expected a JSON object, found ") + JsonText::KindName(parsed.value));
        return;
    }
    std::vector<std::string> problems;
    for (const auto& [key, entry] : parsed.value.items()) {
        JsonReadContext context{problems, key};
        // Exactly one member is required, because its key names the kind; {"int":1,"float":2}
        // would leave it open which one counts.
        if (!entry.is_object() || entry.size() != 1) {
            context.Error("expected an object with one of \"int\", \"float\", \"string\"" +
                          JsonReadContext::Found(entry));
            continue;
        }
        const std::string& kind = entry.begin().key();
        const JsonValue& stored = entry.begin().value();
        if (kind == IntKind) {
            int value = 0;
            // The value is stored only if the conversion succeeds; a refused entry leaves its key
            // unset and the loop goes on.
            if (ValueTraits<int>::FromJson(stored, value, context)) {
                _values[key] = value;
            }
        } else if (kind == FloatKind) {
            float value = 0;
            if (ValueTraits<float>::FromJson(stored, value, context)) {
                _values[key] = value;
            }
        } else if (kind == StringKind && stored.is_string()) {
            _values[key] = stored.get<std::string>();
        } else {
            // Also reached by the kind "string" with a value that is no string.
            context.Error("unknown kind \"" + kind + "\" or a value that does not fit it");
        }
    }
    // Even one bad entry sets the whole file aside, after the good ones are loaded. The renamed
    // copy keeps the bad entries, which the next Save does not write.
    if (!problems.empty()) {
        std::string reason =
            std::to_string(problems.size()) + " unreadable entr" + (problems.size() == 1 ? "y" : "ies");
        for (const auto& problem : problems) {
            reason += "; " + problem;
        }
        SetAside(reason);
    }
}

// Expects the readable entries to be in the map already, as the message counts them. A failed
// rename is only logged, so loading goes on.
void Preferences::SetAside(const std::string& reason) {
    const fs::path aside = Files::UnreadableCopyPath(_file);
    std::error_code error;
    fs::rename(_file, aside, error);
    std::string where =
        error ? "could not be set aside (" + error.message() + "); it will be replaced on the next save"
              : "set aside as \"" + aside.filename().string() + "\"";
    Log::Error("Preferences file \"" + _file.string() + "\" is unreadable: " + reason + ". " + where + "; " +
               std::to_string(_values.size()) + " value(s) kept.");
}

// True for a value of any kind, so GetInt may still return its default for a key that exists.
bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(_mutex);
    return _values.find(key) != _values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(_mutex);
    if (auto found = _values.find(key); found != _values.end()) {
        _values.erase(found);
    }
}

void Preferences::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

// Replaces the kind along with the value: a key that held a float or a string holds an int
// afterwards.
void Preferences::SetInt(std::string_view key, int value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), value);
}

// Accepts NaN and infinities, but Save leaves them out, so they last only as long as the store.
void Preferences::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), value);
}

void Preferences::SetString(std::string_view key, std::string value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(std::string(key), std::move(value));
}

// Kinds are not converted: a key stored as the float 1.0 gives the default here, just like a
// missing key.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    return found != _values.end() && std::holds_alternative<int>(found->second) ? std::get<int>(found->second)
                                                                                : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    return found != _values.end() && std::holds_alternative<float>(found->second)
               ? std::get<float>(found->second)
               : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string defaultValue) const {
    std::lock_guard lock(_mutex);
    auto found = _values.find(key);
    return found != _values.end() && std::holds_alternative<std::string>(found->second)
               ? std::get<std::string>(found->second)
               : defaultValue;
}

Result Preferences::Save() {
    JsonValue object = JsonValue::object();
    {
        // The lock covers only the copying into JSON; the file is written after its release, so
        // other threads do not wait for the disk.
        std::lock_guard lock(_mutex);
        for (const auto& [key, value] : _values) {
            JsonValue entry = JsonValue::object();
            if (const int* number = std::get_if<int>(&value)) {
                // One member named after the kind, the shape that Load insists on.
                entry[IntKind] = *number;
            } else if (const float* real = std::get_if<float>(&value)) {
                if (!std::isfinite(*real)) {
                    // JSON has no infinity or NaN; writing one would make the whole file unreadable.
                    Log::Warning("Preferences: \"" + key + "\" holds no finite number and is not saved");
                    continue;
                }
                entry[FloatKind] = ValueTraits<float>::ToJson(*real);
            } else {
                entry[StringKind] = std::get<std::string>(value);
            }
            object[key] = std::move(entry);
        }
    }
    return Files::WriteAtomic(_file, JsonText::Write(object));
}

} // namespace Platform
