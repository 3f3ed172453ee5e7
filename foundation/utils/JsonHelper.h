#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/io/JsonRecord.h"
#include "platform/io/RecordType.h"
#include "platform/io/Result.h"

namespace Tovrik::JsonHelper {

// An array as the field-based JSON reader and writer take it: an object whose one key, items,
// holds the array.
template <class T> struct Wrapper {
    std::vector<T> items;
};

template <class T> const Platform::RecordType<Wrapper<T>>& PlatformRecordType(const Wrapper<T>*) {
    using Self = Wrapper<T>;
    static const Platform::RecordType<Self> description =
        Platform::BuildRecordType<Self>("Tovrik.JsonHelper.Wrapper", PLATFORM_FIELD(items));
    return description;
}

// JSON arrays and records through the field-based reader and writer. Elements may be anything a
// described field can hold: numbers, texts, bools, enumerations, described records.
class JsonHelper {
public:
    static constexpr std::string_view WrapperPrefix = "{\"items\":";

    // Reads a bare JSON array ("[1,2]") or one already wrapped ("{\"items\":[1,2]}", written
    // exactly so, without spaces). A text that is no JSON, or whose array or elements do not fit
    // T, is a failure naming the fault.
    template <class T> static Platform::ValueResult<std::vector<T>> FromJsonToArray(std::string_view json) {
        const bool wrapped = json.starts_with(WrapperPrefix);
        const std::string text = wrapped ? std::string(json) : std::string(WrapperPrefix) + std::string(json) + "}";
        Wrapper<T> wrapper;
        Platform::JsonReadResult read = Platform::JsonRecord::Read(text, wrapper);
        if (!read.ok) {
            // Positions in the reader's message count in the text as read, wrapper included.
            return Platform::ValueResult<std::vector<T>>::Failure(
                "not a JSON array of " + Platform::ValueTraits<T>::TypeName() +
                (wrapped ? ": " : " (read as " + std::string(WrapperPrefix) + "...}): ") + read.message);
        }
        return Platform::ValueResult<std::vector<T>>::Success(std::move(wrapper.items));
    }

    // The wrapped form, always starting with WrapperPrefix.
    template <class T> static std::string ToJson(const std::vector<T>& array) {
        return Platform::JsonRecord::ToText(Wrapper<T>{array});
    }

    template <Platform::DescribedRecord T> static Platform::ValueResult<T> FromJsonToObject(std::string_view json) {
        T record{};
        Platform::JsonReadResult read = Platform::JsonRecord::Read(json, record);
        if (!read.ok) {
            return Platform::ValueResult<T>::Failure(read.message);
        }
        return Platform::ValueResult<T>::Success(std::move(record));
    }

    template <Platform::DescribedRecord T> static std::string ToJson(const T& record) {
        return Platform::JsonRecord::ToText(record);
    }
};

} // namespace Tovrik::JsonHelper
