#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace Platform {

enum class TextAlignment { Left, Center, Right };

// A text label. It keeps the text as set, markup included (what game code wrote and reads back);
// PlainText and Runs are what a renderer shows.
class Text : public CloneableComponent<Text, Graphic> {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    bool RichTextEnabled() const { return _richText; }
    void SetRichTextEnabled(bool value) { _richText = value; }

    // The text without markup (the raw text when rich text is off).
    std::string PlainText() const;
    // The runs to draw, each with its own colour and weight.
    std::vector<TextRun> Runs() const;

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool value) { _bold = value; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

private:
    std::string _text;
    bool _richText = true;
    float _fontSize = 36;
    bool _bold = false;
    TextAlignment _alignment = TextAlignment::Center;
};

} // namespace Platform
