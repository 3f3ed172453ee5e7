#pragma once

#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Text;

// A one-line text entry. A tap focuses it; while focused, the player's edits change the text and
// raise OnValueChanged, and the edit ends (OnEndEdit with the text) on Enter, on a tap elsewhere,
// or when the field is disabled. SetText shows a text without raising anything.
//
// What the player sees are two labels the field keeps up to date: the text label shows the text
// (with a caret while focused), the placeholder label shows the placeholder while the text is
// empty and the field is not being edited, and is hidden otherwise.
class InputField : public CloneableComponent<InputField, Selectable> {
public:
    InputField() = default;
    // A copy starts unfocused: the focus belongs to the original.
    InputField(const InputField& other)
        : CloneableComponent(other), _text(other._text), _placeholder(other._placeholder),
          _characterLimit(other._characterLimit), _textComponent(other._textComponent),
          _placeholderComponent(other._placeholderComponent), _onValueChanged(other._onValueChanged),
          _onEndEdit(other._onEndEdit) {}

    // The caret shown after the text while the field is focused.
    static constexpr const char* Caret = "|";

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::string& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string text);
    // The labels that show the text and the placeholder (either may be none).
    void SetTextComponent(Text* label);
    void SetPlaceholderComponent(Text* label);
    Text* TextComponent() const { return _textComponent.Get(); }
    Text* PlaceholderComponent() const { return _placeholderComponent.Get(); }
    // Bytes of text kept at most; 0 is no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }

    bool IsFocused() const { return _focused; }
    // Starts an edit (as a tap does); nothing when not interactable.
    void Focus();
    // The player typed: appends within the character limit. Only while focused.
    void AppendUserText(std::string_view typed);
    // The player's backspace: removes the last character (a whole UTF-8 sequence).
    void DeleteLastCharacter();
    // The player replaced the whole text (a paste, an on-screen keyboard's result).
    void SetUserText(std::string text);
    // Ends the edit and raises OnEndEdit; nothing when not focused.
    void EndEdit();

    UIEvent<const std::string&>& OnValueChanged() { return _onValueChanged; }
    UIEvent<const std::string&>& OnEndEdit() { return _onEndEdit; }

    void OnPointerClick() override { Focus(); }
    void OnDisable() override;
    void RemapReferences(const ObjectRemap& remap) override;

private:
    void RefreshLabels();
    void ApplyUserText(std::string text);
    std::string Limited(std::string text) const;

    std::string _text;
    std::string _placeholder;
    int _characterLimit = 0;
    bool _focused = false;
    Ref<Text> _textComponent;
    Ref<Text> _placeholderComponent;
    UIEvent<const std::string&> _onValueChanged;
    UIEvent<const std::string&> _onEndEdit;
};

} // namespace Platform
