#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "debug/panel/IGMActionable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/io/Result.h"
#include "platform/ui/Text.h"

namespace Tovrik::ModuleGMTool2 {

// What the three field widgets (toggle, text input, drop-down) share: a label and one control
// bound to a field of a switches record. A bound control shows the field's value, and each change
// writes the field, runs the field's callback on the record and stores the record at once.
class GMFieldActionable : public Platform::Component, public IGMFieldAble {
public:
    void SetUiLable(Platform::Text* label) { _uiLable = label; }
    Platform::Text* uiLable() const { return _uiLable.Get(); }

    // Without a record the label reads "Error cast value"; a widget lacking its control binds
    // nothing.
    void Binding(const std::string& lable, GMDataCacher* target, const GMField& fieldInfo,
                 const std::optional<GMMethod>& methodInvoke,
                 const std::vector<std::optional<std::string>>& paramater) final;

protected:
    virtual bool HasControl() const = 0;
    // Shows the field's value on the control and listens to it.
    virtual void BindControl(const std::vector<std::optional<std::string>>& paramater) = 0;

    const GMField& field() const { return _field; }
    // A change from the control, as text of the field's type. A text that does not convert
    // leaves the field, and the stored record, as they were.
    Platform::Result ApplyChange(std::string_view text);

private:
    Platform::Ref<Platform::Text> _uiLable;
    GMDataCacher* _target = nullptr;
    GMField _field;
    std::optional<GMMethod> _callback;
};

} // namespace Tovrik::ModuleGMTool2
