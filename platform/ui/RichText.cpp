/*
 * Turns label markup into runs of text that share one colour and weight. Parse walks the text
 * once, gathers characters in a pending buffer and hands whatever stands between angle brackets to
 * ReadTag; a recognised tag flushes the buffer under the look in force, then changes that look.
 * ReadTag leaves colour values to ParseColor, and StripTags joins the runs from Parse, so both
 * agree on what counts as markup.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace Platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // The cast matters: std::tolower is undefined for negative values, which a signed char gives
    // for bytes above 127.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

enum class TagKind { None, BoldOpen, BoldClose, ColorOpen, ColorClose };

struct Tag {
    TagKind kind = TagKind::None;
    Color color;
};

// Reads the inside of <...>; TagKind::None when it is not markup.
Tag ReadTag(std::string_view inside) {
    std::string name = Lower(inside);
    if (name == "b") {
        return {TagKind::BoldOpen, {}};
    }
    if (name == "/b") {
        return {TagKind::BoldClose, {}};
    }
    if (name == "/color") {
        return {TagKind::ColorClose, {}};
    }
    constexpr std::string_view prefix = "color=";
    // Lower works byte by byte, so the prefix length also cuts the original text at the right
    // place. A value ParseColor refuses falls through to None, and the tag stays visible as text.
    if (name.starts_with(prefix)) {
        if (auto color = RichText::ParseColor(inside.substr(prefix.size()))) {
            return {TagKind::ColorOpen, *color};
        }
    }
    return {};
}

} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // A lone quote mark is both front and back; the length check keeps it from counting as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty()) {
        return std::nullopt;
    }
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Alpha starts at 1, so the three and six digit forms come out opaque.
        std::array<float, 4> channels{1, 1, 1, 1};
        size_t count = hex.size();
        if (count == 3 || count == 4) {
            for (size_t i = 0; i < count; ++i) {
                int digit = HexDigit(hex[i]);
                if (digit < 0) {
                    return std::nullopt;
                }
                // One digit stands for itself doubled: 8 * 17 is 136, the same as 88 in the long
                // form (8 * 16 + 8).
                channels[i] = static_cast<float>(digit * 17) / 255.0f;
            }
        } else if (count == 6 || count == 8) {
            for (size_t i = 0; i < count / 2; ++i) {
                int high = HexDigit(hex[i * 2]);
                int low = HexDigit(hex[i * 2 + 1]);
                if (high < 0 || low < 0) {
                    return std::nullopt;
                }
                channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
            }
        } else {
            return std::nullopt;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    static const std::pair<std::string_view, Color> named[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"orange", {1, 128.0f / 255.0f, 0, 1}},
        {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    };
    std::string name = Lower(value);
    for (const auto& [key, color] : named) {
        if (name == key) {
            return color;
        }
    }
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    // Open colours form a stack, so closing an inner one brings the outer one back. Bold needs
    // only a depth, and because the two are tracked apart, bold and colour tags may overlap
    // without nesting strictly.
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string pending;

    auto flush = [&] {
        if (pending.empty()) {
            return;
        }
        std::optional<Color> color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        bool bold = boldDepth > 0;
        // Text whose look matches the last run joins it, so a tag pair with nothing inside does
        // not split a run.
        if (!runs.empty() && runs.back().color == color && runs.back().bold == bold) {
            runs.back().text += pending;
        } else {
            runs.push_back({pending, color, bold});
        }
        pending.clear();
    };

    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == '<') {
            size_t close = text.find('>', at + 1);
            if (close != std::string_view::npos) {
                Tag tag = ReadTag(text.substr(at + 1, close - at - 1));
                if (tag.kind != TagKind::None) {
                    // The flush has to come before the switch, or the text ahead of the tag would
                    // take on the look the tag sets.
                    flush();
                    switch (tag.kind) {
                    case TagKind::BoldOpen: ++boldDepth; break;
                    // A closing tag with nothing open changes no state but is still dropped from
                    // the text.
                    case TagKind::BoldClose: boldDepth = boldDepth > 0 ? boldDepth - 1 : 0; break;
                    case TagKind::ColorOpen: colors.push_back(tag.color); break;
                    case TagKind::ColorClose:
                        if (!colors.empty()) {
                            colors.pop_back();
                        }
                        break;
                    case TagKind::None: break;
                    }
                    at = close + 1;
                    continue;
                }
            }
        }
        // Only one character is taken, even after a refused bracket pair, so a real tag that
        // begins inside the refused stretch is still found.
        pending += text[at];
        ++at;
    }
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text)) {
        plain += run.text;
    }
    return plain;
}

} // namespace Platform
