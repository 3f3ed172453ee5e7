#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

// A stretch of label text with one look.
struct TextRun {
    std::string text;
    std::optional<Color> color; // none: the label's own colour
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// The rich-text markup labels understand: <b>...</b> and <color=X>...</color>, where X is a
// name (black, blue, green, orange, purple, red, white, yellow), #RGB, #RGBA, #RRGGBB or
// #RRGGBBAA, optionally in double quotes. Tags nest. Anything else in angle brackets is not
// markup and stays in the text as written ("Use the <Undo> button" shows the brackets).
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its markup.
    static std::string StripTags(std::string_view text);
    // Reads a colour value as the color tag takes it.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace Platform
