#pragma once

#include "platform/io/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Platform {

// JSON values keep the order their members were added or read in, so written files follow the
// declaration order of the records they come from.
using JsonValue = nlohmann::ordered_json;

// Free-form JSON text in and out, with failures as results instead of exceptions.
class JsonText {
public:
    // Nesting deeper than this is refused rather than risk the stack on hostile input.
    static constexpr int MaxDepth = 256;

    // Parses the whole text. On failure the message names the fault and where it is, e.g.
    // "JSON parse error: ... at line 1, column 5: ...".
    static ValueResult<JsonValue> Parse(std::string_view text);

    // Compact text (indent < 0) or pretty text. Invalid UTF-8 in strings is replaced, never thrown.
    static std::string Write(const JsonValue& value, int indent = -1);

    // Short name of a value's type for messages: "string", "integer", "number", "object" ...
    static const char* KindName(const JsonValue& value);
};

} // namespace Platform
