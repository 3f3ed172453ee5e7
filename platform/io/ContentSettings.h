#pragma once

#include <string>
#include <string_view>

#include "platform/io/ShippedSettings.h"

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

} // namespace Platform
