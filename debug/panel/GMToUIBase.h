#pragma once

#include <optional>
#include <string>
#include <vector>

#include "debug/panel/GMMember.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace Tovrik::ModuleGMTool2 {

class GMDataCacher;

// The part of a generated panel that does not depend on its record type: making widgets from
// their templates under the container, and turning marked methods and fields into widgets.
// Nothing here stops the game: a missing template, a field of the wrong type or a mark without a
// widget is logged and the member is skipped.
class GMToUIBase : public Platform::Component {
public:
    using Platform::Component::GetGameObject;

    // Where widgets are made: the container when one is set, else the panel's own object.
    Platform::GameObject& GetContainer() const;
    void SetContaner(Platform::GameObject* container) { _contaner = container; }
    bool inited() const { return _inited; }

protected:
    // The panel's marked methods, grouped by mark in the order of each mark's first method, each
    // group ordered by the marks' order, largest first (declaration order among equals).
    void DoUIInitMethod(const std::vector<GMMethod>& methods);
    // The record's marked fields, in declaration order; recordMethods are the record's methods,
    // which callbacks and validations are looked up in.
    void DoUIInitFields(GMDataCacher* target, const std::vector<GMField>& fields,
                        const std::vector<GMMethod>& recordMethods);

    void ToButton(const Platform::MemberMark& mark, const GMMethod& method);
    void ToGMCommand(const Platform::MemberMark& mark, const GMMethod& method);
    void ToToggle(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                  const std::vector<GMMethod>& recordMethods);
    void ToGMInputField(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                        const std::vector<GMMethod>& recordMethods);
    void ToGMDropdownOptions(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                             const std::vector<GMMethod>& recordMethods);

    // The field's callback (the mark's callback name, else the field's own name), run at once
    // when the mark asks for it; a validation method's result extends the mark's parameters.
    std::optional<GMMethod> GetMethodBindForField(const Platform::MemberMark& mark, const GMField& field,
                                                  const std::vector<GMMethod>& recordMethods,
                                                  std::vector<std::optional<std::string>>& parameters) const;

    // A copy of the template at path, named name, under the container, and its W component;
    // none when there is no such template or it lacks W.
    template <class W> W* GetGameObject(const std::string& path, const std::string& name) {
        Platform::GameObject* made = Instantiate(path, name);
        W* widget = made == nullptr ? nullptr : made->GetComponent<W>();
        if (made != nullptr && widget == nullptr) {
            Discard(*made);
        }
        return widget;
    }

    bool _inited = false;

private:
    Platform::GameObject* Instantiate(const std::string& path, const std::string& name);
    static void Discard(Platform::GameObject& made);
    // Makes the field widget W at the mark's template and binds it; logs and skips when there is
    // no template.
    template <class W>
    void MakeFieldWidget(const Platform::MemberMark& mark, GMDataCacher* target, const GMField& field,
                         const std::vector<GMMethod>& recordMethods);

    Platform::Ref<Platform::GameObject> _contaner;
};

} // namespace Tovrik::ModuleGMTool2
