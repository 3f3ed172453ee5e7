#pragma once

#include "platform/io/JsonText.h"
#include "platform/io/RecordType.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The outcome of reading a record from JSON.
struct JsonReadResult {
    bool ok = true;     // the text was read and every value present fitted its field
    bool parsed = true; // false: the text is not a JSON object, and the record is unchanged
    std::string message;
    std::vector<std::string> fieldErrors; // one per field that kept its value, with its path

    explicit operator bool() const { return ok; }
};

// How a read treats nested records; the defaults read into the values already there.
struct JsonReadOptions {
    // A nested record present in the text is read into a fresh value with its type's defaults.
    bool replaceRecords = false;
    // A null for a nested record or a list counts as absent.
    bool nullRecordIsAbsent = false;
};

// The field-based record reader and writer: every described field under its own name, in
// declaration order, compact; enumerations as numbers unless their type asks for names.
// Reading overwrites the fields present, ignores unknown keys, keeps the values of missing ones
// and replaces lists whole. A field whose value does not fit keeps its value and is reported;
// the other fields still load.
class JsonRecord {
public:
    template <DescribedRecord T> static JsonValue ToJson(const T& record) {
        return TypeOf<T>().ToJson(record);
    }

    template <DescribedRecord T> static std::string ToText(const T& record) {
        return JsonText::Write(ToJson(record));
    }

    template <DescribedRecord T>
    static JsonReadResult Read(std::string_view text, T& record, JsonReadOptions options = {}) {
        auto parsed = JsonText::Parse(text);
        if (!parsed.ok) {
            JsonReadResult result;
            result.ok = false;
            result.parsed = false;
            result.message = parsed.message;
            return result;
        }
        return ReadJson(parsed.value, record, options);
    }

    template <DescribedRecord T>
    static JsonReadResult ReadJson(const JsonValue& json, T& record, JsonReadOptions options = {}) {
        JsonReadResult result;
        if (!json.is_object()) {
            result.ok = false;
            result.parsed = false;
            result.message =
                "expected a JSON object for " + TypeOf<T>().FullName() + JsonReadContext::Found(json);
            return result;
        }
        JsonReadContext context{result.fieldErrors, {}, options.replaceRecords, options.nullRecordIsAbsent};
        TypeOf<T>().ReadJson(json, record, context);
        if (!result.fieldErrors.empty()) {
            result.ok = false;
            result.message = SummariseFieldErrors(TypeOf<T>().FullName(), result.fieldErrors);
        }
        return result;
    }

private:
    static std::string SummariseFieldErrors(const std::string& typeName,
                                            const std::vector<std::string>& errors);
};

} // namespace Platform
