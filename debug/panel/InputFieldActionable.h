#pragma once

#include "debug/panel/GMFieldActionable.h"
#include "platform/ui/InputField.h"

namespace Tovrik::ModuleGMTool2 {

// A field of the record as a text input, for a field of any described type. The text typed is
// converted to the field's type when the edit ends; a text that does not convert is logged, the
// input shows "Error" and the field keeps its value.
class InputFieldActionable : public GMFieldActionable {
public:
    static constexpr const char* ErrorText = "Error";

    void SetInputField(Platform::InputField* field) { _inputField = field; }
    Platform::InputField* inputField() const { return _inputField.Get(); }

protected:
    bool HasControl() const override { return inputField() != nullptr; }
    void BindControl(const std::vector<std::optional<std::string>>& paramater) override;

private:
    Platform::Ref<Platform::InputField> _inputField;
};

} // namespace Tovrik::ModuleGMTool2
