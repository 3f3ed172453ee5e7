#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Preferences.h"

namespace Tovrik::ModuleGMTool2 {

// Base of the debug tool's switch records. A record is stored as one JSON text in the
// preferences store, with field names as keys.
class GMDataCacher {
public:
    static constexpr const char* LOCAL_CACHE_DATA = "GM_LOCAL_CACHE_DATA";

    virtual ~GMDataCacher() = default;

    // The record as field-based JSON.
    virtual std::string ToJson() const = 0;

    // Stores the record under LOCAL_CACHE_DATA and writes the preferences file.
    template <class T> static void Save(const T& data) {
        Platform::Preferences& preferences = Platform::Preferences::Shared();
        preferences.SetString(LOCAL_CACHE_DATA, data.ToJson());
        if (Platform::Result saved = preferences.Save(); !saved) {
            Platform::Log::Error("[GMDataCacher] Save | " + saved.message);
        }
    }

    // target becomes the stored record ("{}" when none is stored).
    template <class T> static void ApplyLocalData(std::shared_ptr<T>& target) {
        SetData(target, Platform::Preferences::Shared().GetString(LOCAL_CACHE_DATA, "{}"));
    }

    // target becomes a new record read from json; fields absent from the text keep their
    // defaults. A text that cannot be read leaves the new record's unreadable fields at their
    // defaults and logs why, so a broken store never switches anything on by accident.
    template <class T> static void SetData(std::shared_ptr<T>& target, std::string_view json) {
        auto data = std::make_shared<T>();
        Platform::JsonReadResult read = Platform::JsonRecord::Read(json, *data);
        if (!read) {
            Platform::Log::Error("[GMDataCacher] SetData | " + read.message);
        }
        target = std::move(data);
    }
};

} // namespace Tovrik::ModuleGMTool2
