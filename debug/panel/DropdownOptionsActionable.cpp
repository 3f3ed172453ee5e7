/*
 * Fills a drop-down from the given option texts, selects the one equal to the field's text and
 * writes later choices back through ApplyChange.
 */
#include "debug/panel/DropdownOptionsActionable.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Dropdown.h"

namespace Tovrik::ModuleGMTool2 {

void DropdownOptionsActionable::BindControl(const std::vector<std::optional<std::string>>& paramater) {
    Platform::Dropdown* control = dropdown();
    control->ClearOptions();
    _options.clear();
    for (const std::optional<std::string>& option : paramater) {
        // Empty entries are skipped in _options itself, so control indexes and _options indexes
        // stay equal.
        if (option) {
            _options.push_back(*option);
        }
    }
    control->AddOptions(_options);
    auto current = std::find(_options.begin(), _options.end(), field().getText());
    // With options a, b, c and field text b this selects 1; an unlisted text selects 0. The
    // listener is added afterwards, so this initial selection does not reach it.
    control->SetValue(current == _options.end() ? 0 : static_cast<int>(current - _options.begin()));
    Platform::Ref<DropdownOptionsActionable> self(this);
    control->OnValueChanged().AddListener([self](int index) {
        DropdownOptionsActionable* widget = self.Get();
        if (widget == nullptr || index < 0 || index >= static_cast<int>(widget->_options.size())) {
            return;
        }
        if (Platform::Result changed = widget->ApplyChange(widget->_options[static_cast<size_t>(index)]); !changed) {
            Platform::Log::Error("[DropdownOptionsActionable] " + changed.message);
        }
    });
}

} // namespace Tovrik::ModuleGMTool2
