#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/JsonRecord.h"

namespace Platform {

// A settings record shipped in the content folder as JSON ("configs/timeservice" and the like).
// A missing file is a warning and the record's defaults stand; a broken one is an error, and the
// fields that could be read are kept while the others keep their defaults. Each line starts with
// the owner's tag ("[TimeManager] ") and names the settings ("time service settings").
class ContentSettings {
public:
    template <DescribedRecord T>
    static T Load(std::string_view path, std::string_view tag, std::string_view name) {
        T read;
        std::optional<std::string> text = ReadText(path, tag, name);
        if (!text) {
            return read;
        }
        JsonReadResult result = JsonRecord::Read(*text, read);
        if (!result.ok) {
            ReportBroken(path, tag, name, result.message);
            if (!result.parsed) {
                return T{};
            }
        }
        return read;
    }

    // Logs that a value of the settings is out of range and what is used instead.
    static void ReportOutOfRange(std::string_view path, std::string_view tag, std::string_view name,
                                 std::string_view fault);

private:
    static std::optional<std::string> ReadText(std::string_view path, std::string_view tag,
                                               std::string_view name);
    static void ReportBroken(std::string_view path, std::string_view tag, std::string_view name,
                             const std::string& message);
};

} // namespace Platform
