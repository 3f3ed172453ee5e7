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

// Whether arrays and objects nest deeper than the limit anywhere in the text, counted in one pass
// outside strings. The library's own depth callback would do, but with a callback installed it
// rescans the parent container at the end of every object, which makes long arrays of objects
// quadratic. Unbalanced or broken text is left for the parser to name.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > limit) {
                return true;
            }
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

ValueResult<JsonValue> JsonText::Parse(std::string_view text) {
    if (NestsDeeperThan(text, MaxDepth)) {
        return ValueResult<JsonValue>::Failure("JSON parse error: nesting deeper than " + std::to_string(MaxDepth) +
                                               " levels");
    }
    try {
        return ValueResult<JsonValue>::Success(JsonValue::parse(text.begin(), text.end()));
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
