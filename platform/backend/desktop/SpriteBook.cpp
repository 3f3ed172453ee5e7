/*
 * Turns JSON text into a map from sprite names to descriptions and holds one table shared by the
 * whole process. Text passes from LoadFromContent to Parse, which hands each sprite's entry to
 * ReadDescription and that in turn to the small readers above it. The readers report by returning
 * an error text, empty for success, and the callers put the sprite and source names in front of
 * it. The first error gives up the whole table, so a book is complete or a failure.
 */
#include "platform/backend/desktop/SpriteBook.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonText.h"
#include "platform/ui/RichText.h"

namespace Platform {
namespace {

// The match is exact and case-sensitive: "ellipse" is found, "Ellipse" gives nullopt.
std::optional<SpriteShape> ShapeNamed(const std::string& name) {
    static const std::map<std::string, SpriteShape, std::less<>> shapes{
        {"rect", SpriteShape::Rect},         {"roundrect", SpriteShape::RoundRect},
        {"ellipse", SpriteShape::Ellipse},   {"triangle", SpriteShape::Triangle},
        {"diamond", SpriteShape::Diamond},
    };
    auto found = shapes.find(name);
    return found == shapes.end() ? std::nullopt : std::optional(found->second);
}

// Reads one colour member; the error text is empty when it is fine.
std::string ReadColor(const JsonValue& value, const char* what, Color& out) {
    if (!value.is_string()) {
        return std::string(what) + " must be a colour string, not " + JsonText::KindName(value);
    }
    auto color = RichText::ParseColor(value.get<std::string>());
    if (!color) {
        return std::string(what) + " '" + value.get<std::string>() + "' is not a colour";
    }
    // Written only on success, so a refused colour leaves the caller's default in place.
    out = *color;
    return {};
}

// The array test comes first because the indexing after it is meant for arrays, and the size test
// keeps both indexes in range. Integers and fractions both count as numbers.
bool IsNumberPair(const JsonValue& value) {
    return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

// An SVG file inside the content folder: a path that climbs out of it, or names another kind of
// file, is refused here rather than read later.
std::string ReadArtPath(const JsonValue& value, std::string& out) {
    if (!value.is_string()) {
        return std::string("art must be a path string, not ") + JsonText::KindName(value);
    }
    const std::string path = value.get<std::string>();
    if (Result inside = ContentFolder::CheckRelativePath(path); !inside) {
        return "art '" + path + "': " + inside.message;
    }
    // The length test keeps size() - 4 from wrapping below zero and asks for at least one
    // character before the extension: "a.svg" (5) passes, ".svg" (4) does not. The comparison is
    // case-sensitive, so "a.SVG" is refused.
    if (path.size() < 5 || path.compare(path.size() - 4, 4, ".svg") != 0) {
        return "art '" + path + "' must be an .svg file";
    }
    out = path;
    return {};
}

// Fills out member by member; what the entry leaves out keeps its default from SpriteDescription.
// After an error out may be partly filled, so the caller must discard it.
std::string ReadDescription(const JsonValue& entry, SpriteDescription& out) {
    if (!entry.is_object()) {
        return std::string("must be an object, not ") + JsonText::KindName(entry);
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const JsonValue& value = it.value();
        std::string error;
        if (key == "shape") {
            // A value that is not a string and a name that is not in the table both end as
            // nullopt, so they share one message.
            auto shape = value.is_string() ? ShapeNamed(value.get<std::string>()) : std::nullopt;
            if (!shape) {
                error = "shape must be one of rect, roundrect, ellipse, triangle, diamond";
            } else {
                out.shape = *shape;
            }
        } else if (key == "art") {
            error = ReadArtPath(value, out.art);
        } else if (key == "size") {
            // IsNumberPair must run first, since the reads after it rely on two numeric elements.
            // Zero is refused as well as negatives: [0.8, 0] is an error.
            if (!IsNumberPair(value) || value[0].get<double>() <= 0 || value[1].get<double>() <= 0) {
                error = "size must be two positive numbers [width, depth]";
            } else {
                out.size = {value[0].get<float>(), value[1].get<float>()};
            }
        } else if (key == "offset") {
            // Unlike size, zero and negative numbers are fine here: [0, -0.5] sets the sprite half
            // a unit back.
            if (!IsNumberPair(value)) {
                error = "offset must be two numbers [right, front]";
            } else {
                out.offset = {value[0].get<float>(), value[1].get<float>()};
            }
        } else if (key == "color") {
            error = ReadColor(value, "color", out.color);
        } else if (key == "outline") {
            // The order of these tests matters: contains must precede the indexing, because a
            // const JSON object may not be indexed with a key it lacks. A width of 0 is accepted
            // and draws no outline.
            if (!value.is_object() || !value.contains("color") || !value.contains("width") ||
                !value["width"].is_number() || value["width"].get<double>() < 0) {
                error = "outline must be { \"color\": ..., \"width\": pixels (0 or more) }";
            } else if (error = ReadColor(value["color"], "outline color", out.outlineColor); error.empty()) {
                out.outlineWidth = value["width"].get<float>();
            }
        } else if (key == "front") {
            error = ReadColor(value, "front", out.frontMarkColor);
            // The mark has no switch of its own in the JSON: giving a valid colour is what turns
            // it on.
            out.hasFrontMark = error.empty();
        } else {
            // Refusing unknown members makes a misspelt key such as "colour" an error instead of a
            // silently kept default.
            error = "unknown member '" + key + "'";
        }
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

// The static is initialised once, on the first call from either Shared or SetShared. A SetShared
// that comes first therefore still loads the content's table, and may log its failure, before
// replacing it.
SpriteBook& SharedStorage() {
    static SpriteBook book = [] {
        auto loaded = SpriteBook::LoadFromContent();
        if (!loaded) {
            Log::Error("[Render] " + loaded.message + "; sprites draw as labelled boxes");
        }
        return loaded.value;
    }();
    return book;
}

} // namespace

// Messages are built from the outside in, for example: sprite descriptions sprites/sprites.json:
// sprite 'board/animal/cow': size must be two positive numbers [width, depth].
ValueResult<SpriteBook> SpriteBook::Parse(std::string_view text, std::string_view sourceName) {
    const std::string where = "sprite descriptions " + std::string(sourceName) + ": ";
    auto parsed = JsonText::Parse(text);
    if (!parsed) {
        return ValueResult<SpriteBook>::Failure(where + parsed.message);
    }
    const JsonValue& root = parsed.value;
    // The root must be known to be an object before "sprites" is looked up in it. An empty
    // "sprites" object is valid and gives a book with a Count of 0.
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        return ValueResult<SpriteBook>::Failure(where + "needs an object member \"sprites\"");
    }
    SpriteBook book;
    const JsonValue& sprites = root["sprites"];
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        SpriteDescription description;
        std::string error = ReadDescription(it.value(), description);
        if (!error.empty()) {
            // Sprites already read are dropped with the local book, so one bad entry costs the
            // whole table.
            return ValueResult<SpriteBook>::Failure(where + "sprite '" + it.key() + "': " + error);
        }
        book._sprites[it.key()] = description;
    }
    return ValueResult<SpriteBook>::Success(std::move(book));
}

// The path serves twice: to find the file and to name the source in the messages.
ValueResult<SpriteBook> SpriteBook::LoadFromContent(std::string_view relativePath) {
    auto text = ContentFolder::LoadText(relativePath);
    if (!text) {
        return ValueResult<SpriteBook>::Failure("sprite descriptions " + std::string(relativePath) + ": " +
                                                text.message);
    }
    return Parse(text.value, relativePath);
}

const SpriteBook& SpriteBook::Shared() { return SharedStorage(); }

// A reference from Shared stays valid and shows the new table, but pointers that Find returned
// from the old one must not be used after this call.
void SpriteBook::SetShared(SpriteBook book) { SharedStorage() = std::move(book); }

// Null means the name has no description. The pointer leads into the map's own entry, so it must
// not outlive the book.
const SpriteDescription* SpriteBook::Find(const std::string& name) const {
    auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : &found->second;
}

} // namespace Platform
