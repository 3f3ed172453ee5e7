#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

// A one-line text entry. A tap focuses it; while focused, the player's edits change the text and
// raise OnValueChanged, and the edit ends (OnEndEdit with the text) on Enter, on a tap elsewhere,
// or when the field is disabled. SetText shows a text without raising anything.
class InputField : public CloneableComponent<InputField, Selectable> {
public:
    InputField() = default;
    // A copy starts unfocused: the focus belongs to the original.
    InputField(const InputField& other)
        : CloneableComponent(other), _text(other._text), _placeholder(other._placeholder),
          _characterLimit(other._characterLimit), _onValueChanged(other._onValueChanged), _onEndEdit(other._onEndEdit) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::string& Placeholder() const { return _placeholder; }
    void SetPlaceholder(std::string text) { _placeholder = std::move(text); }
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

private:
    void ApplyUserText(std::string text);
    std::string Limited(std::string text) const;

    std::string _text;
    std::string _placeholder;
    int _characterLimit = 0;
    bool _focused = false;
    UIEvent<const std::string&> _onValueChanged;
    UIEvent<const std::string&> _onEndEdit;
};

} // namespace Platform
