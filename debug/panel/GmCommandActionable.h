#pragma once

#include <map>
#include <string>
#include <vector>

#include "debug/panel/IGMActionable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

namespace Tovrik::ModuleGMTool2 {

// The panel's one command console, shared by every command method: a drop-down of commands
// ("NONE" first, then "1. Play Level" and so on), a text input for the arguments and a run
// button. Running splits the input at single spaces and converts each piece to its parameter's
// type with the description's converters; a missing piece takes the parameter's default. Any
// failure (no command chosen, a piece that does not convert, the method's own error) is logged
// and the input shows "Error".
class GmCommandActionable : public Platform::Component, public IGMMethodAble {
public:
    static constexpr const char* NoneOption = "NONE";
    static constexpr const char* ErrorText = "Error";

    // The shared console; none until the first command made it, and once it is destroyed.
    static GmCommandActionable* GMCommandParent() { return _gmCommandParent.Get(); }
    static void SetGMCommandParent(GmCommandActionable* console) { _gmCommandParent = console; }

    void SetControls(Platform::Dropdown* dropdown, Platform::InputField* inputField, Platform::Button* button);
    Platform::Dropdown* dropdown() const { return _dropdown.Get(); }
    Platform::InputField* inputField() const { return _inputField.Get(); }
    Platform::Button* button() const { return _button.Get(); }
    int index() const { return _index; }

    // Adds the command as the next entry (only on a complete console).
    void Binding(const std::string& lable, const GMMethod& methodInfo,
                 const std::vector<std::string>& paramater) override;

    bool IsValidate() const;
    void InvokeFunc();
    void CallErrorCommand();
    void Clear();

    void Awake() override;

private:
    // The console's own set-up, once, when it is created or first bound (whichever comes first).
    void Prepare();
    void OnOptionChosen(int option);

    static inline Platform::Ref<GmCommandActionable> _gmCommandParent;

    std::map<std::string, GMMethod> _dicGMCommand;
    Platform::Ref<Platform::Dropdown> _dropdown;
    Platform::Ref<Platform::InputField> _inputField;
    Platform::Ref<Platform::Button> _button;
    int _index = 0;
    bool _prepared = false;
};

} // namespace Tovrik::ModuleGMTool2
