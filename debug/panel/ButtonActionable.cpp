/*
 * Connects a panel button to a described method: Binding sets the label and adds a click listener
 * that invokes the method with fixed text parameters.
 */
#include "debug/panel/ButtonActionable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tovrik::ModuleGMTool2 {

void ButtonActionable::Awake() { _me = GetGameObject().GetComponent<Platform::Button>(); }

Platform::Button* ButtonActionable::me() const {
    // Binding may come before the widget's creation step (inside an activation batch).
    return _me ? _me.Get() : GetGameObject().GetComponent<Platform::Button>();
}

void ButtonActionable::Binding(const std::string& lable, const GMMethod& methodInfo,
                               const std::vector<std::string>& paramater) {
    if (Platform::Text* label = uiLable()) {
        label->SetText(lable);
    }
    Platform::Button* button = me();
    if (button == nullptr) {
        return;
    }
    // Method and parameters are captured by value, because clicks come long after the arguments of
    // Binding may be gone. Listeners add up, so bind each widget once.
    button->OnClick().AddListener([methodInfo, paramater] {
        Platform::MethodResult result = methodInfo.Invoke(paramater);
        if (!result) {
            Platform::Log::Error("Error Invoke : " + result.message);
        }
    });
}

} // namespace Tovrik::ModuleGMTool2
