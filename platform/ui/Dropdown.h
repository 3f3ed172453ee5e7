#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class GameObject;
class Text;

// How an open drop-down list looks: one row per option, the selected one marked.
struct DropdownListStyle {
    float itemHeight = 90;
    float fontSize = 40;
    Color itemColor{0.95f, 0.95f, 0.95f, 1};
    Color selectedColor{0.75f, 0.85f, 1.0f, 1};
    Color textColor = Color::Black();
};

// A drop-down list of text options. A tap opens or closes the list; choosing an option (the
// player's pick from the open list) selects it, closes the list and raises OnValueChanged when
// the selection changed. SetValue selects without raising anything. The value always names an
// option, or is 0 when there are none.
//
// The caption label (when set) shows the selected option. While open, the list is a child
// "Dropdown List" of the root canvas, drawn over everything else on that canvas, just below the
// drop-down (above it when there is no room below), with one button "Item I" per option whose
// tap chooses it.
class Dropdown : public CloneableComponent<Dropdown, Selectable> {
public:
    static constexpr const char* ListName = "Dropdown List";

    Dropdown() = default;
    // A copy starts closed: the open list belongs to the original.
    Dropdown(const Dropdown& other)
        : CloneableComponent(other), _options(other._options), _value(other._value),
          _captionText(other._captionText), _listStyle(other._listStyle), _onValueChanged(other._onValueChanged) {}

    const std::vector<std::string>& Options() const { return _options; }
    void AddOptions(const std::vector<std::string>& options);
    void AddOption(std::string option);
    void ClearOptions();

    int Value() const { return _value; }
    void SetValue(int value);
    // The selected option's text, empty when there are no options.
    std::string CaptionText() const;

    void SetCaptionLabel(Text* label);
    Text* CaptionLabel() const { return _captionText.Get(); }
    void SetListStyle(const DropdownListStyle& style) { _listStyle = style; }

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide();
    // The open list's object; none while closed.
    GameObject* List() const { return _list.Get(); }
    // The player's pick: out-of-range indexes and a non-interactable list do nothing.
    void Choose(int index);

    UIEvent<int>& OnValueChanged() { return _onValueChanged; }
    void OnPointerClick() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const ObjectRemap& remap) override;

private:
    int ClampValue(int value) const;
    void RefreshCaption();
    void BuildList();
    void DestroyList();

    std::vector<std::string> _options;
    int _value = 0;
    bool _expanded = false;
    Ref<Text> _captionText;
    DropdownListStyle _listStyle;
    Ref<GameObject> _list;
    UIEvent<int> _onValueChanged;
};

} // namespace Platform
