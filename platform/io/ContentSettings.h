#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/TextValue.h"

namespace Platform {

// Settings shipped as a JSON object under content/ (a described record's fields by name). A
// missing file is logged and gives the record's defaults; a broken one gives the defaults for
// whatever could not be read, with one error line naming the fault. `owner` tags the lines.
// Range checks are the caller's, on the record returned.
template <DescribedRecord T> T LoadContentSettings(std::string_view path, std::string_view owner) {
    const std::string tag = "[" + std::string(owner) + "] ";
    T defaults;
    ValueResult<std::string> text = ContentFolder::LoadText(path);
    if (!text.ok) {
        Log::Warning(tag + "No settings (" + std::string(path) + "): " + text.message);
        return defaults;
    }
    T read;
    JsonReadResult result = JsonRecord::Read(text.value, read);
    if (!result.ok) {
        Log::Error(tag + "Settings " + std::string(path) +
                   " are broken, using the defaults for what could not be read: " + result.message);
        if (!result.parsed) {
            return defaults;
        }
    }
    return read;
}

// Puts `fallback` in place of a setting that is not above `limit` (or not a number at all), with
// an error line naming the file and the field.
template <class V>
void KeepSettingAbove(V& value, V limit, V fallback, std::string_view path, std::string_view owner,
                      std::string_view field) {
    if (value > limit) {
        return;
    }
    auto text = [](V number) {
        if constexpr (std::is_floating_point_v<V>) {
            return TextValue::FormatDouble(static_cast<double>(number));
        } else {
            return std::to_string(number);
        }
    };
    Log::Error("[" + std::string(owner) + "] " + std::string(path) + ": " + std::string(field) + " must be above " +
               text(limit) + ", using " + text(fallback));
    value = fallback;
}

} // namespace Platform
