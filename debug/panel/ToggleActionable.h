#pragma once

#include "debug/panel/GMFieldActionable.h"
#include "platform/ui/Toggle.h"

namespace Tovrik::ModuleGMTool2 {

// A switch of the record as an on/off toggle (bool fields only).
class ToggleActionable : public GMFieldActionable {
public:
    void SetToggle(Platform::Toggle* toggle) { _toggle = toggle; }
    Platform::Toggle* toggle() const { return _toggle.Get(); }

protected:
    bool HasControl() const override { return toggle() != nullptr; }
    void BindControl(const std::vector<std::optional<std::string>>& paramater) override;

private:
    Platform::Ref<Platform::Toggle> _toggle;
};

} // namespace Tovrik::ModuleGMTool2
