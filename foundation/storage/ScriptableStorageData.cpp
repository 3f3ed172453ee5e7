/*
 * Writes a record to one JSON file and reads it back into the same object. Both directions take
 * the path from the record's storage key, so the asset's name matters only for log lines. A save
 * goes straight to disk or through the shared background writer; a load waits for that writer
 * first, then lets ReadJson fill the record, and copies a file it cannot fully use aside before
 * reporting the failure.
 */
#include "foundation/storage/ScriptableStorageData.h"

#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/io/BackgroundFileWriter.h"
#include "platform/io/DataFolder.h"
#include "platform/io/DateTime.h"
#include "platform/io/DateTimeFormat.h"
#include "platform/io/Files.h"

namespace Velloc::Internal {

namespace fs = std::filesystem;
using Platform::Files;
using Platform::Log;
using Platform::Result;

std::string ScriptableStorageData::name() const { return _name.empty() ? Platform::ShortTypeName(MyType()) : _name; }

fs::path ScriptableStorageData::DataPath() { return Platform::DataFolder::Path(); }

fs::path ScriptableStorageData::GetAbsolutePath(std::string_view fileName) { return DataPath() / fs::path(fileName); }

fs::path ScriptableStorageData::GetSavedPath() const { return GetAbsolutePath(_storageKeyId()); }

// The key comes from the type, not the asset: two records of one type share one file, and renaming
// the type makes files saved under the old name unfindable.
std::string ScriptableStorageData::_storageKeyId() const { return FilePrefix + Platform::ShortTypeName(MyType()); }

namespace {

void LogFailedSave(const std::string& name, const fs::path& path, const Result& written) {
    Log::Error("[" + name + "] SelfSave: could not write \"" + path.string() + "\": " + written.message +
               "; the record stays in memory and the previous file is unchanged.");
}

} // namespace

Result ScriptableStorageData::SelfSave() {
    fs::path path = GetSavedPath();
    if (_savesInBackground) {
        // ToJson runs here, before the hand-over, so later changes to the record do not reach this
        // write. The callback captures the name and path by value because it can run after the
        // record is gone.
        Platform::BackgroundFileWriter::Shared().Write(path, ToJson(), [name = name(), path](const Result& written) {
            if (!written.ok) {
                LogFailedSave(name, path, written);
            }
        });
        return Result::Success();
    }
    Result written = Files::WriteAtomic(path, ToJson());
    if (!written.ok) {
        LogFailedSave(name(), path, written);
    }
    return written;
}

Result ScriptableStorageData::SelfLoad() {
    Log::Info("load :: " + name());
    fs::path path = GetSavedPath();
    // Without this wait, a load soon after a background save could read the file's previous text.
    Platform::BackgroundFileWriter::WaitForShared(path);
    std::error_code error;
    // Having no file yet is a success and leaves the record as it is. The error_code overload does
    // not throw; a check that itself fails also counts as no file.
    if (!fs::exists(path, error)) {
        return Result::Success();
    }
    std::string reason;
    auto text = Files::ReadText(path);
    if (!text.ok) {
        reason = text.message;
    } else {
        Platform::JsonReadResult read = ReadJson(text.value);
        if (read.ok) {
            return Result::Success();
        }
        // Unparsed: nothing changed. Parsed with bad values: the readable fields loaded and the
        // others kept their values. Either way the file no longer matches the record.
        reason = read.parsed ? read.message : read.message + "; nothing was loaded from it";
    }
    std::string where = CopyAside(path);
    std::string message = "\"" + path.string() + "\" is unreadable: " + reason + ". " + where +
                          "; the values it could not give keep their defaults.";
    Log::Error("[" + name() + "] SelfLoad: " + message);
    return Result::Failure(message);
}

std::string ScriptableStorageData::CopyAside(const fs::path& file) const {
    const fs::path aside = Platform::Files::UnreadableCopyPath(file);
    std::error_code error;
    // With copy_options::none an existing file of that name is an error rather than overwritten.
    // The original stays where it is.
    fs::copy_file(file, aside, fs::copy_options::none, error);
    if (error) {
        return "It could not be copied aside (" + error.message() + ")";
    }
    return "A copy is kept as \"" + aside.filename().string() + "\"";
}

} // namespace Velloc::Internal
