/*
 * Keeps a text field's string, focus flag and two labels in step. Player edits pass through
 * ApplyUserText, which limits the text, refreshes the labels and raises the change event, while
 * SetText skips the event. Focus and EndEdit change the flag together with the EventSystem's
 * focused field, so focusing one field ends the edit of another.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRemap.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace Platform {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string InputField::Limited(std::string text) const {
    if (_characterLimit > 0 && text.size() > static_cast<size_t>(_characterLimit)) {
        size_t cut = static_cast<size_t>(_characterLimit);
        // text[cut] is the first byte to be dropped. With a limit of 2, the bytes 61 C3 A9 would
        // be cut before A9, so the cut moves back to 1 and only 61 stays.
        while (cut > 0 && IsContinuationByte(text[cut])) {
            --cut; // never split a character
        }
        text.resize(cut);
    }
    return text;
}

void InputField::SetText(std::string text) {
    _text = Limited(std::move(text));
    RefreshLabels();
}

void InputField::SetPlaceholder(std::string text) {
    _placeholder = std::move(text);
    RefreshLabels();
}

void InputField::SetTextComponent(Text* label) {
    _textComponent = label;
    RefreshLabels();
}

void InputField::SetPlaceholderComponent(Text* label) {
    _placeholderComponent = label;
    RefreshLabels();
}

void InputField::RefreshLabels() {
    if (Text* label = _textComponent.Get()) {
        // The player's text is shown as typed, never read as markup.
        label->SetRichTextEnabled(false);
        label->SetText(_focused ? _text + Caret : _text);
    }
    if (Text* placeholder = _placeholderComponent.Get()) {
        placeholder->SetText(_placeholder);
        placeholder->GetGameObject().SetActive(_text.empty() && !_focused);
    }
}

void InputField::RemapReferences(const ObjectRemap& remap) {
    remap.Apply(_textComponent);
    remap.Apply(_placeholderComponent);
}

void InputField::Focus() {
    if (!IsInteractable() || _focused) {
        return;
    }
    // Set before SetFocused, which may run the previous field's OnEndEdit listeners before it
    // returns.
    _focused = true;
    EventSystem::SetFocused(this);
    RefreshLabels();
}

void InputField::ApplyUserText(std::string text) {
    text = Limited(std::move(text));
    // Typing at the limit ends here, with no event raised.
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    RefreshLabels();
    std::string changed = _text; // a listener may change or end the field
    _onValueChanged.Invoke(changed);
}

void InputField::AppendUserText(std::string_view typed) {
    if (_focused) {
        ApplyUserText(_text + std::string(typed));
    }
}

void InputField::DeleteLastCharacter() {
    if (!_focused || _text.empty()) {
        return;
    }
    std::string shorter = _text;
    // The empty check above keeps size() - 1 from wrapping.
    size_t end = shorter.size() - 1;
    while (end > 0 && IsContinuationByte(shorter[end])) {
        --end;
    }
    shorter.resize(end);
    ApplyUserText(std::move(shorter));
}

void InputField::SetUserText(std::string text) {
    if (_focused) {
        ApplyUserText(std::move(text));
    }
}

void InputField::EndEdit() {
    if (!_focused) {
        return;
    }
    // Cleared before the listeners run, so an EndEdit called from one of them returns at once.
    _focused = false;
    EventSystem::ClearFocused(this);
    RefreshLabels();
    std::string text = _text; // a listener may change the field
    _onEndEdit.Invoke(text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

} // namespace Platform
