/*
 * Ties a toggle to one bool field by way of the field's text form, parsed for display and
 * formatted again on each change. BindControl uses the toggle unchecked, so HasControl must hold
 * before it runs.
 */
#include "debug/panel/ToggleActionable.h"

#include "platform/core/Log.h"
#include "platform/io/TextValue.h"
#include "platform/ui/Toggle.h"

namespace Tovrik::ModuleGMTool2 {

void ToggleActionable::BindControl(const std::vector<std::optional<std::string>>&) {
    Platform::Toggle* control = toggle();
    // Showing the stored value raises nothing, so it is not stored again.
    control->SetIsOn(Platform::TextValue::ParseBool(field().getText()).value);
    Platform::Ref<ToggleActionable> self(this);
    control->OnValueChanged().AddListener([self](bool isOn) {
        if (ToggleActionable* widget = self.Get()) {
            // ApplyChange takes text, so the new state is formatted first.
            if (Platform::Result changed = widget->ApplyChange(Platform::TextValue::FormatBool(isOn)); !changed) {
                Platform::Log::Error("[ToggleActionable] " + changed.message);
            }
        }
    });
}

} // namespace Tovrik::ModuleGMTool2
