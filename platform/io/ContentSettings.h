#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/io/ShippedSettings.h"
#include "platform/io/TextValue.h"

namespace Platform {

// Settings shipped as a JSON object under content/, read over the record's defaults by
// ShippedSettings (missing file: a warning; broken: one error line naming the fault, and whatever
// could not be read keeps its default). `owner` tags the lines; settings holding keys pass
// Details::Withheld so no piece of the file reaches the log. Range checks are the caller's.
template <DescribedRecord T>
T LoadContentSettings(std::string_view path, std::string_view owner,
                      ShippedSettings::Details details = ShippedSettings::Details::Logged) {
    T settings;
    ShippedSettings::Read(path, "[" + std::string(owner) + "]", "settings", settings, details);
    return settings;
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
