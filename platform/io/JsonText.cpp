#include "platform/io/JsonText.h"

#include <exception>

namespace Platform {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] "; the tag says nothing to a
// reader of the log.
std::string WithoutLibraryTag(const std::string& what) {
    if (!what.empty() && what.front() == '[') {
        auto end = what.find("] ");
        if (end != std::string::npos) {
            return what.substr(end + 2);
        }
    }
    return what;
}

} // namespace

ValueResult<JsonValue> JsonText::Parse(std::string_view text) {
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, JsonValue::parse_event_t, JsonValue&) {
        if (depth >= MaxDepth) { // the outermost value has depth 0
            tooDeep = true;
            return false;
        }
        return true;
    };
    try {
        JsonValue value = JsonValue::parse(text.begin(), text.end(), limitDepth);
        if (tooDeep) {
            return ValueResult<JsonValue>::Failure("JSON parse error: nesting deeper than " +
                                                   std::to_string(MaxDepth) + " levels");
        }
        return ValueResult<JsonValue>::Success(std::move(value));
    } catch (const std::exception& error) {
        return ValueResult<JsonValue>::Failure("JSON parse error: " + WithoutLibraryTag(error.what()));
    }
}

std::string JsonText::Write(const JsonValue& value, int indent) {
    try {
        return value.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
    } catch (const std::exception&) {
        // With the replace handler dump has nothing left to throw for; an allocation failure is
        // the only way here, and an empty text is the safest answer to it.
        return {};
    }
}

const char* JsonText::KindName(const JsonValue& value) {
    switch (value.type()) {
    case JsonValue::value_t::null:
        return "null";
    case JsonValue::value_t::object:
        return "object";
    case JsonValue::value_t::array:
        return "array";
    case JsonValue::value_t::string:
        return "string";
    case JsonValue::value_t::boolean:
        return "boolean";
    case JsonValue::value_t::number_integer:
    case JsonValue::value_t::number_unsigned:
        return "integer";
    case JsonValue::value_t::number_float:
        return "number";
    case JsonValue::value_t::binary:
        return "binary";
    case JsonValue::value_t::discarded:
        break;
    }
    return "nothing";
}

} // namespace Platform
