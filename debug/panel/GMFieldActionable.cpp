/*
 * Carries a control's changes into the record it is bound to. Binding keeps the record, field and
 * callback and then lets the derived widget set up its control; ApplyChange later writes the
 * field, runs the callback and saves, in that order.
 */
#include "debug/panel/GMFieldActionable.h"

#include "debug/GMDataCacher.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace Tovrik::ModuleGMTool2 {

void GMFieldActionable::Binding(const std::string& lable, GMDataCacher* target, const GMField& fieldInfo,
                                const std::optional<GMMethod>& methodInvoke,
                                const std::vector<std::optional<std::string>>& paramater) {
    if (target == nullptr) {
        if (Platform::Text* label = uiLable()) {
            label->SetText("Error cast value");
        }
        return;
    }
    if (!HasControl()) {
        return;
    }
    _target = target;
    _field = fieldInfo;
    _callback = methodInvoke;
    if (Platform::Text* label = uiLable()) {
        label->SetText(lable);
    }
    // Comes last, so a change reported while the control is being set up already finds the target,
    // field and callback in place.
    BindControl(paramater);
}

Platform::Result GMFieldActionable::ApplyChange(std::string_view text) {
    if (_target == nullptr) {
        return Platform::Result::Failure("not bound");
    }
    Platform::Result written = _field.setText(text);
    if (!written) {
        return written;
    }
    if (_callback) {
        // A failed callback is only logged: the field is already written, so the record is still
        // saved.
        if (Platform::MethodResult called = _callback->Invoke({}); !called) {
            Platform::Log::Error("Error Invoke : " + called.message);
        }
    }
    GMDataCacher::Save(*_target);
    return {};
}

} // namespace Tovrik::ModuleGMTool2
