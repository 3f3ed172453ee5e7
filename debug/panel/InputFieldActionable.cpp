/*
 * Ties a text input to one field of the record: it shows the stored text, then sends each finished
 * edit through ApplyChange. BindControl uses the control unchecked, so HasControl must hold before
 * it runs.
 */
#include "debug/panel/InputFieldActionable.h"

#include "platform/core/Log.h"
#include "platform/ui/InputField.h"

namespace Tovrik::ModuleGMTool2 {

void InputFieldActionable::BindControl(const std::vector<std::optional<std::string>>&) {
    Platform::InputField* control = inputField();
    control->SetText(field().getText());
    Platform::Ref<InputFieldActionable> self(this);
    control->OnEndEdit().AddListener([self](const std::string& text) {
        InputFieldActionable* widget = self.Get();
        if (widget == nullptr) {
            return;
        }
        if (Platform::Result changed = widget->ApplyChange(text); !changed) {
            Platform::Log::Error("[InputFieldActionable] " + changed.message);
            // The control is fetched again because it may be gone by the time an edit ends.
            if (Platform::InputField* shown = widget->inputField()) {
                shown->SetText(ErrorText);
            }
        }
    });
}

} // namespace Tovrik::ModuleGMTool2
