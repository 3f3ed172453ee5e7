/*
 * Gives a label's text as a renderer shows it, going through RichText only when rich text is on.
 */
#include "platform/ui/Text.h"

namespace Platform {

std::string Text::PlainText() const { return _richText ? RichText::StripTags(_text) : _text; }

std::vector<TextRun> Text::Runs() const {
    if (!_richText) {
        return _text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{_text, std::nullopt, _bold}};
    }
    std::vector<TextRun> runs = RichText::Parse(_text);
    // A bold label makes every run bold, whatever its tags say.
    if (_bold) {
        for (TextRun& run : runs) {
            run.bold = true;
        }
    }
    return runs;
}

} // namespace Platform
