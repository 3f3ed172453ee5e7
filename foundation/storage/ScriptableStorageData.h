#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <typeinfo>

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Result.h"

namespace Velloc::Internal {

// A data asset that saves itself whole as one JSON file in the persistent data folder, named
// "Data_" + its type's short name, without extension.
//
// Saving replaces the file atomically; a failed write is logged and leaves the previous file
// whole. With saves in the background, the save only serialises the record and hands the text to
// the shared background file writer, which writes the newest text of the file off the frame
// (flushed at pause and quit); its failure is logged on a later frame. Loading waits for a write
// of the file still pending, then overwrites the fields present in the file and keeps the others;
// a file that cannot be read is logged and copied aside (<file>.unreadable-<time>), and the record
// keeps what it held.
class ScriptableStorageData : public ScriptableRuntimeData {
public:
    static constexpr const char* FilePrefix = "Data_";

    // The record's own type.
    virtual const std::type_info& MyType() const = 0;
    // Publishes the record as the shared instance of its type.
    virtual void SetToStatic() = 0;

    // In the background the result says the text was handed over; a write that fails later is
    // logged then, and the record in memory is kept either way.
    virtual Platform::Result SelfSave();
    virtual Platform::Result SelfLoad();

    bool savesInBackground() const { return _savesInBackground; }
    void SetSavesInBackground(bool value) { _savesInBackground = value; }

    // The asset's name, for log lines; the type's short name unless set.
    std::string name() const;
    void SetName(std::string name) { _name = std::move(name); }

    static std::filesystem::path GetAbsolutePath(std::string_view fileName);
    std::filesystem::path GetSavedPath() const;

protected:
    virtual std::string _storageKeyId() const;
    virtual std::string ToJson() const = 0;
    // Overwrites the fields present in the text.
    virtual Platform::JsonReadResult ReadJson(std::string_view text) = 0;

private:
    static std::filesystem::path DataPath();
    // Keeps a copy of a save file that could not be read, so nothing the player had is lost
    // when the next save replaces it. Gives a description of where it went.
    std::string CopyAside(const std::filesystem::path& file) const;

    std::string _name;
    bool _savesInBackground = false;
};

} // namespace Velloc::Internal
