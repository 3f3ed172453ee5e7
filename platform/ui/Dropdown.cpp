#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace Platform {

int Dropdown::ClampValue(int value) const {
    if (_options.empty()) {
        return 0;
    }
    return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
}

void Dropdown::AddOption(std::string option) { _options.push_back(std::move(option)); }

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    _expanded = false;
}

void Dropdown::SetValue(int value) { _value = ClampValue(value); }

std::string Dropdown::CaptionText() const {
    return _options.empty() ? std::string{} : _options[static_cast<size_t>(_value)];
}

void Dropdown::Show() {
    if (IsInteractable()) {
        _expanded = true;
    }
}

void Dropdown::Choose(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(_options.size())) {
        return;
    }
    _expanded = false;
    if (index == _value) {
        return;
    }
    _value = index;
    _onValueChanged.Invoke(_value);
}

void Dropdown::OnPointerClick() {
    if (_expanded) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    _expanded = false;
}

} // namespace Platform
