#pragma once

#include <string>
#include <vector>

#include "debug/panel/GMFieldActionable.h"
#include "platform/ui/Dropdown.h"

namespace Tovrik::ModuleGMTool2 {

// A text or number field of the record as a drop-down list. Its options are the text forms of
// the mark's parameters (and of what the mark's validation method returned); choosing one writes
// that text, converted to the field's type.
class DropdownOptionsActionable : public GMFieldActionable {
public:
    void SetDropdown(Platform::Dropdown* dropdown) { _dropdown = dropdown; }
    Platform::Dropdown* dropdown() const { return _dropdown.Get(); }
    const std::vector<std::string>& options() const { return _options; }

protected:
    bool HasControl() const override { return dropdown() != nullptr; }
    void BindControl(const std::vector<std::optional<std::string>>& paramater) override;

private:
    Platform::Ref<Platform::Dropdown> _dropdown;
    std::vector<std::string> _options;
};

} // namespace Tovrik::ModuleGMTool2
