#pragma once

#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

// A drop-down list of text options. A tap opens or closes the list; choosing an option (the
// player's pick from the open list) selects it, closes the list and raises OnValueChanged when
// the selection changed. SetValue selects without raising anything. The value always names an
// option, or is 0 when there are none.
class Dropdown : public CloneableComponent<Dropdown, Selectable> {
public:
    const std::vector<std::string>& Options() const { return _options; }
    void AddOptions(const std::vector<std::string>& options);
    void AddOption(std::string option);
    void ClearOptions();

    int Value() const { return _value; }
    void SetValue(int value);
    // The selected option's text, empty when there are no options.
    std::string CaptionText() const;

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide() { _expanded = false; }
    // The player's pick: out-of-range indexes and a non-interactable list do nothing.
    void Choose(int index);

    UIEvent<int>& OnValueChanged() { return _onValueChanged; }
    void OnPointerClick() override;
    void OnDisable() override;

private:
    int ClampValue(int value) const;

    std::vector<std::string> _options;
    int _value = 0;
    bool _expanded = false;
    UIEvent<int> _onValueChanged;
};

} // namespace Platform
