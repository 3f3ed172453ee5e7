#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/io/Result.h"

namespace Platform {

enum class SpriteShape { Rect, RoundRect, Ellipse, Triangle, Diamond };

// How the desktop renderer draws one named sprite: a picture (an SVG file under content/, drawn at
// the size it shows) or else a flat shape, of a size (world units for board sprites, a share of
// the rectangle for images), a colour the renderer's tint multiplies, an optional outline, and an
// optional dot that marks the sprite's front (its local +Z / top edge), so facings show. A board
// sprite can sit off its node by an offset (world units along its right and front), so a picture
// longer than one cell can hang back from the node it turns about.
struct SpriteDescription {
    SpriteShape shape = SpriteShape::Rect;
    std::string art; // content-relative path of an SVG file; empty draws the shape
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
    Color color = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 0; // pixels; 0 draws none
    bool hasFrontMark = false;
    Color frontMarkColor = Color::Black();
};

// The table of sprite descriptions, read from a JSON file in content/:
//   { "sprites": { "board/animal/cow": { "shape": "ellipse", "size": [0.8, 0.9], "color": "#F2E6D0",
//                                        "outline": { "color": "#3A2A1A", "width": 3 },
//                                        "front": "#3A2A1A" },
//                  "board/animal/cow/2": { "art": "art/board/cow_2.svg", "size": [0.9, 1.9],
//                                          "offset": [0, -0.5] }, ... } }
// The top of an SVG is the sprite's front. Colours take the rich-text colour forms (#RGB, #RRGGBB, #RRGGBBAA, names).
class SpriteBook {
public:
    static constexpr const char* DefaultContentPath = "sprites/sprites.json";

    // Reads the table; the failure names the file (sourceName), the sprite and the fault.
    static ValueResult<SpriteBook> Parse(std::string_view text, std::string_view sourceName);
    static ValueResult<SpriteBook> LoadFromContent(std::string_view relativePath = DefaultContentPath);
    // The content's table, loaded on first use; a missing or bad file is logged once and leaves
    // the table empty (every sprite then draws as a labelled box).
    static const SpriteBook& Shared();
    // Replaces the shared table (tests, tools).
    static void SetShared(SpriteBook book);

    const SpriteDescription* Find(const std::string& name) const;
    int Count() const { return static_cast<int>(_sprites.size()); }

private:
    std::map<std::string, SpriteDescription, std::less<>> _sprites;
};

} // namespace Platform
