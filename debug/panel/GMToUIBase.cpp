/*
 * Builds the widgets of a generated panel from its marked methods and fields. Methods are grouped
 * and sorted first, then each goes to a button or to the shared command console; fields go one by
 * one to the widget their mark names. Each path ends the same way: label and template path come
 * from GMAttributes, GetGameObject makes the copy under the container, and Binding connects it.
 * For a field, the callback and validation methods of the record run before its widget exists, so
 * they can influence what it shows.
 */
#include "debug/panel/GMToUIBase.h"

#include <algorithm>

#include "debug/panel/ButtonActionable.h"
#include "debug/panel/DropdownOptionsActionable.h"
#include "debug/panel/GMAttributes.h"
#include "debug/panel/GmCommandActionable.h"
#include "debug/panel/InputFieldActionable.h"
#include "debug/panel/ToggleActionable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"

namespace Tovrik::ModuleGMTool2 {

namespace {

void LogMissingTemplate(const std::string& path) {
    Platform::Log::Error("GMTool2 :: not found prefab : " + path);
}

// The first match wins when names repeat. The pointer refers into methods, so it is valid only
// while that vector is alive and unchanged.
const GMMethod* FindMethod(const std::vector<GMMethod>& methods, const std::string& name) {
    auto found = std::find_if(methods.begin(), methods.end(), [&](const GMMethod& m) { return m.name == name; });
    return found == methods.end() ? nullptr : &*found;
}

} // namespace

Platform::GameObject& GMToUIBase::GetContainer() const {
    Platform::GameObject* container = _contaner.Get();
    return container != nullptr ? *container : GetGameObject();
}

Platform::GameObject* GMToUIBase::Instantiate(const std::string& path, const std::string& name) {
    // A missing template and a failed copy both reach the caller as null, so one check after
    // GetGameObject covers the two cases.
    if (path.empty() || !Platform::Templates::Exists(path)) {
        return nullptr;
    }
    Platform::GameObject* made = Platform::Templates::Instantiate(path, &GetContainer());
    if (made != nullptr) {
        made->SetName(name);
    }
    return made;
}

// GetGameObject calls this when a copy lacks the wanted component, so that no unusable row is left
// under the container.
void GMToUIBase::Discard(Platform::GameObject& made) { Platform::Object::Destroy(&made); }

void GMToUIBase::DoUIInitMethod(const std::vector<GMMethod>& methods) {
    // Groups by mark kind, in the order each kind first appears.
    std::vector<std::vector<const GMMethod*>> groups;
    // The groups hold pointers into methods, which outlives them. With marks command, button,
    // command, both commands come first and the button follows.
    for (const GMMethod& method : methods) {
        if (!method.mark || method.mark->kind.empty()) {
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<const GMMethod*>& g) {
            // front() and its mark can be read without a check: a group is created with one method
            // in it, and methods without a mark were skipped above.
            return g.front()->mark->kind == method.mark->kind;
        });
        if (group == groups.end()) {
            groups.push_back({&method});
        } else {
            group->push_back(&method);
        }
    }
    for (std::vector<const GMMethod*>& group : groups) {
        // The sort must be stable to keep declaration order among equals: A, B and C with orders
        // 0, 5 and 0 come out as B, A, C.
        std::stable_sort(group.begin(), group.end(),
                         [](const GMMethod* a, const GMMethod* b) { return a->mark->order > b->mark->order; });
        for (const GMMethod* method : group) {
            const Platform::MemberMark& mark = *method->mark;
            if (mark.kind == GMAttributes::GMButton) {
                ToButton(mark, *method);
            } else if (mark.kind == GMAttributes::GMCommand) {
                ToGMCommand(mark, *method);
            } else {
                Platform::Log::Info("GMAttributes not found ::" + GMAttributes::TextForm(mark));
            }
        }
    }
}

void GMToUIBase::ToButton(const Platform::MemberMark& mark, const GMMethod& method) {
    const std::string label = GMAttributes::LableName(method.name, mark);
    const std::string path = GMAttributes::GetModulePath(mark);
    auto* button = GetGameObject<ButtonActionable>(path, label);
    if (button == nullptr) {
        LogMissingTemplate(path);
        return;
    }
    button->Binding(label, method, mark.parameters);
}

void GMToUIBase::ToGMCommand(const Platform::MemberMark& mark, const GMMethod& method) {
    const std::string label = GMAttributes::LableName(method.name, mark);
    // The console is reached through a static accessor, not a member of this panel, so commands
    // join a console that is already registered, whichever panel made it.
    GmCommandActionable* console = GmCommandActionable::GMCommandParent();
    if (console == nullptr) {
        const std::string path = GMAttributes::GetModulePath(mark);
        // Only the command that creates the console gives the object its name; later commands are
        // just bound to it.
        console = GetGameObject<GmCommandActionable>(path, label);
        if (console == nullptr) {
            LogMissingTemplate(path);
            return;
        }
        // Registered before the loop reaches the next command, which would otherwise make a second
        // console.
        GmCommandActionable::SetGMCommandParent(console);
    }
    console->Binding(label, method, mark.parameters);
}

void GMToUIBase::DoUIInitFields(GMDataCacher* target, const std::vector<GMField>& fields,
                                const std::vector<GMMethod>& recordMethods) {
    for (const GMField& field : fields) {
        if (!field.mark || field.mark->kind.empty()) {
            continue;
        }
        const Platform::MemberMark& mark = *field.mark;
        if (mark.kind == GMAttributes::GMToogle) {
            ToToggle(mark, target, field, recordMethods);
        } else if (mark.kind == GMAttributes::GMInputField) {
            ToGMInputField(mark, target, field, recordMethods);
        } else if (mark.kind == GMAttributes::GMDropdownOptions) {
            ToGMDropdownOptions(mark, target, field, recordMethods);
        } else {
            Platform::Log::Info("Field Attributes not found ::" + GMAttributes::TextForm(mark));
        }
    }
}

template <class W>
void GMToUIBase::MakeFieldWidget(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                                 const std::vector<GMMethod>& recordMethods) {
    std::vector<std::optional<std::string>> parameters;
    // Runs before the widget is made, so a value changed by the callback or the validation method
    // is in the record when the control first reads it. It also means these methods run even if
    // the template then turns out to be missing.
    std::optional<GMMethod> callback = GetMethodBindForField(mark, field, recordMethods, parameters);
    const std::string label = GMAttributes::LableName(field.name, mark);
    const std::string path = GMAttributes::GetModulePath(mark);
    W* widget = GetGameObject<W>(path, label);
    if (widget == nullptr) {
        LogMissingTemplate(path);
        return;
    }
    widget->Binding(label, target, field, callback, parameters);
}

void GMToUIBase::ToToggle(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                          const std::vector<GMMethod>& recordMethods) {
    // Checked before MakeFieldWidget, so a field of the wrong kind is skipped without running its
    // callback or validation method.
    if (field.kind != Platform::FieldKind::Bool) {
        Platform::Log::Error("Field type name : " + field.name + " must be boolean");
        return;
    }
    MakeFieldWidget<ToggleActionable>(mark, target, field, recordMethods);
}

void GMToUIBase::ToGMInputField(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                                const std::vector<GMMethod>& recordMethods) {
    // No kind is refused here: what the user types goes through the field's own text conversion,
    // which rejects text that does not fit.
    MakeFieldWidget<InputFieldActionable>(mark, target, field, recordMethods);
}

void GMToUIBase::ToGMDropdownOptions(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                                     const std::vector<GMMethod>& recordMethods) {
    if (field.kind != Platform::FieldKind::String && !IsNumericType(field.kind)) {
        Platform::Log::Error("Field type name : " + field.name + " must be string or number");
        return;
    }
    MakeFieldWidget<DropdownOptionsActionable>(mark, target, field, recordMethods);
}

std::optional<GMMethod> GMToUIBase::GetMethodBindForField(const Platform::MemberMark& mark, const GMField& field,
                                                          const std::vector<GMMethod>& recordMethods,
                                                          std::vector<std::optional<std::string>>& parameters) const {
    // Replaces whatever the caller's vector held, so the result starts from the mark's parameters
    // alone.
    parameters.assign(mark.parameters.begin(), mark.parameters.end());
    std::optional<GMMethod> callback;
    if (const GMMethod* found =
            FindMethod(recordMethods, mark.callbackMethod.empty() ? field.name : mark.callbackMethod)) {
        callback = *found;
    }
    if (callback && mark.callOnInit) {
        // A failure is logged but the callback is kept, so it runs again on later changes.
        if (Platform::MethodResult called = callback->Invoke({}); !called) {
            Platform::Log::Error("Error Invoke : " + called.message);
        }
    }
    if (!mark.validateMethod.empty()) {
        // The method is invoked without arguments, so it has to be one without parameters. If it
        // is not found or fails, the parameters stay as the mark gave them.
        if (const GMMethod* validate = FindMethod(recordMethods, mark.validateMethod)) {
            Platform::MethodResult result = validate->Invoke({});
            if (!result) {
                Platform::Log::Error("Error Invoke : " + result.message);
            } else if (!result.returned.empty()) {
                // Keeps the returned values out of the first position. If the method returns "A"
                // and "B", a mark without parameters gives {none, "A", "B"}, and a mark with "x"
                // gives {"x", "A", "B"}.
                if (parameters.empty()) {
                    parameters.emplace_back(std::nullopt); // the mark gave no parameters
                }
                parameters.insert(parameters.end(), result.returned.begin(), result.returned.end());
            }
        }
    }
    return callback;
}

} // namespace Tovrik::ModuleGMTool2
