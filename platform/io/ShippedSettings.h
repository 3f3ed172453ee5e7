#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/RecordType.h"
#include "platform/io/TextValue.h"

namespace Platform {

// Settings records shipped in the content folder ("configs/startup"), read over the record's
// defaults: a missing file is logged as a warning and a broken one as an error, both naming the
// file, and whatever could not be read keeps its default, so a run always has usable settings.
class ShippedSettings {
public:
    // Whether a broken file's log line may quote the reader's message, which can hold a piece of
    // the file's text: not for settings that hold keys.
    enum class Details { Logged, Withheld };

    // logTag opens the log lines ("[TimeManager]"); what names the settings ("time service
    // settings"). Whether the file was there and read whole.
    template <DescribedRecord T>
    static bool Read(std::string_view contentPath, std::string_view logTag, std::string_view what, T& settings,
                     Details details = Details::Logged) {
        ValueResult<std::string> text = ContentFolder::LoadText(contentPath);
        if (!text.ok) {
            LogMissing(contentPath, logTag, what, text.message);
            return false;
        }
        JsonReadResult result = JsonRecord::Read(text.value, settings);
        if (!result.ok) {
            LogBroken(contentPath, logTag, what,
                      details == Details::Logged ? result.message : "the file is not a readable settings record");
        }
        return result.ok;
    }

    // Logs that a value read is out of range and what is used instead ("maxRows must be above 0,
    // using 64").
    static void ReportOutOfRange(std::string_view contentPath, std::string_view logTag, std::string_view what,
                                 std::string_view fault);

    // Puts `fallback` in place of a value read that is not above `limit` (or not a number at all),
    // with an error line naming the file and the field.
    template <class V>
    static void KeepAbove(V& value, V limit, V fallback, std::string_view contentPath, std::string_view logTag,
                          std::string_view what, std::string_view field) {
        if (value > limit) {
            return;
        }
        ReportOutOfRange(contentPath, logTag, what,
                         std::string(field) + " must be above " + NumberText(limit) + ", using " + NumberText(fallback));
        value = fallback;
    }

private:
    template <class V> static std::string NumberText(V number) {
        if constexpr (std::is_floating_point_v<V>) {
            return TextValue::FormatDouble(static_cast<double>(number));
        } else {
            return std::to_string(number);
        }
    }
    static void LogMissing(std::string_view contentPath, std::string_view logTag, std::string_view what,
                           const std::string& reason);
    static void LogBroken(std::string_view contentPath, std::string_view logTag, std::string_view what,
                          const std::string& reason);
};

} // namespace Platform
