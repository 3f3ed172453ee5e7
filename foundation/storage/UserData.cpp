/*
 * Converts the first-open date to and from its saved text, using one format and the invariant
 * culture in both directions so that 2024/03/05 07:08:09 reads back unchanged.
 */
#include "foundation/storage/UserData.h"

#include "platform/core/Log.h"
#include "platform/io/Culture.h"
#include "platform/io/DateTimeFormat.h"

namespace Pennfold {

std::string UserData::FormatFirstOpenDate(const Platform::DateTime& utc) {
    return Platform::DateTimeFormat::Format(utc, FirstOpenDateFormat, Platform::Culture::Invariant());
}

std::optional<Platform::DateTime> UserData::ParseFirstOpenDate(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    auto parsed = Platform::DateTimeFormat::ParseExact(text, FirstOpenDateFormat, Platform::Culture::Invariant());
    if (!parsed.ok) {
        return std::nullopt;
    }
    return parsed.value;
}

// Stores the text unchecked; one in another form later reads back as no date.
void UserData::SetDateTimeFirstOpenApp(const std::string& value) {
    Platform::Log::Info("[UserData]SetDateTimeFirstOpenApp:" + value);
    _dateTimeFirstOpenApp = value;
}

} // namespace Pennfold
