/*
 * Gathers commands bound at run time into a drop-down and runs the chosen one with arguments typed
 * into a single text input. Binding uses one text both as the drop-down entry and as the map key,
 * and that text is the sole link between what is shown and the method to run. The controls have to
 * be set before Awake or Binding has an effect, since both end in Prepare, which does nothing on
 * an incomplete console.
 */
#include "debug/panel/GmCommandActionable.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/io/TextValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

namespace Tovrik::ModuleGMTool2 {

namespace {

// Split at every single space, empty pieces kept ("" gives one empty piece).
std::vector<std::string> SplitAtSpaces(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t space = text.find(' ', start);
        // Each piece is copied into its own string, so the result stays valid after the viewed
        // text is gone.
        pieces.emplace_back(text.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
        if (space == std::string_view::npos) {
            return pieces;
        }
        start = space + 1;
    }
}

} // namespace

void GmCommandActionable::SetControls(Platform::Dropdown* dropdown, Platform::InputField* inputField,
                                      Platform::Button* button) {
    _dropdown = dropdown;
    _inputField = inputField;
    _button = button;
}

bool GmCommandActionable::IsValidate() const { return _dropdown && _inputField && _button; }

void GmCommandActionable::Awake() { Prepare(); }

void GmCommandActionable::Prepare() {
    // The flag is set only once the controls are complete, so an early call can be repeated later.
    // A second full run would add both listeners again and wipe the commands already bound.
    if (_prepared || !IsValidate()) {
        return;
    }
    _prepared = true;
    Platform::Ref<GmCommandActionable> self(this);
    _button->OnClick().AddListener([self] {
        if (GmCommandActionable* console = self.Get()) {
            console->InvokeFunc();
        }
    });
    _dropdown->ClearOptions();
    _dropdown->AddOption(NoneOption);
    _dropdown->OnValueChanged().AddListener([self](int option) {
        if (GmCommandActionable* console = self.Get()) {
            console->OnOptionChosen(option);
        }
    });
}

void GmCommandActionable::OnOptionChosen(int option) {
    const std::vector<std::string>& options = _dropdown->Options();
    // The range is checked while the option is still signed; a negative one cast to size_t would
    // become a huge index.
    if (option < 0 || option >= static_cast<int>(options.size())) {
        return;
    }
    // "NONE" is never put in the map, so choosing it ends here and leaves the placeholder as it
    // was.
    auto command = _dicGMCommand.find(options[static_cast<size_t>(option)]);
    if (command == _dicGMCommand.end()) {
        return;
    }
    std::string names;
    for (const Platform::ParameterInfo& parameter : command->second.parameters) {
        names += (names.empty() ? "" : " ") + parameter.name;
    }
    _inputField->SetPlaceholder(names);
}

void GmCommandActionable::Binding(const std::string& lable, const GMMethod& methodInfo,
                                  const std::vector<std::string>&) {
    if (!IsValidate()) {
        return;
    }
    // Binding may come before Awake; without this call the later Prepare would clear the entry
    // added below.
    Prepare();
    // Counting up first makes the numbers start at 1, and the number keeps equal labels apart: "1.
    // Play Level" and "2. Play Level" are two keys.
    ++_index;
    std::string entry = fmt::format("{0}. {1}", _index, lable);
    if (_dicGMCommand.contains(entry)) {
        return;
    }
    // The drop-down takes the text first because the next line moves it into the map.
    _dropdown->AddOption(entry);
    _dicGMCommand.emplace(std::move(entry), methodInfo);
}

void GmCommandActionable::InvokeFunc() {
    if (!IsValidate()) {
        return;
    }
    const std::vector<std::string> pieces = SplitAtSpaces(Platform::TextValue::Trim(_inputField->GetText()));
    const std::string chosen = _dropdown->CaptionText();
    auto command = _dicGMCommand.find(chosen);
    if (command == _dicGMCommand.end()) {
        Platform::Log::Error("[GmCommandActionable] no command named '" + chosen + "'");
        CallErrorCommand();
        return;
    }
    const GMMethod& method = command->second;
    std::vector<std::string> arguments;
    for (size_t i = 0; i < method.parameters.size(); ++i) {
        const Platform::ParameterInfo& parameter = method.parameters[i];
        // With two parameters, "7" fills the first and the second falls back to its default, while
        // "7 8 9" drops the 9. An empty input still gives one empty piece, so the first parameter
        // gets "" and not its default.
        if (i < pieces.size()) {
            arguments.push_back(pieces[i]);
        } else {
            arguments.push_back(parameter.defaultText ? *parameter.defaultText : parameter.emptyValueText);
        }
    }
    if (Platform::MethodResult result = method.Invoke(arguments); !result) {
        Platform::Log::Error("[GmCommandActionable] " + result.message);
        CallErrorCommand();
    }
}

void GmCommandActionable::CallErrorCommand() {
    if (Platform::InputField* field = inputField()) {
        field->SetText(ErrorText);
    }
}

void GmCommandActionable::Clear() {
    if (Platform::Dropdown* list = dropdown()) {
        list->ClearOptions();
    }
}

} // namespace Tovrik::ModuleGMTool2
