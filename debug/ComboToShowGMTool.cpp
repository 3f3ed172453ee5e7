/*
 * Gathers digits from numbered buttons and opens the debug tool once they match a code. Init gives
 * each button its digit, clicks append to the input, and Update empties it when the time is up.
 */
#include "debug/ComboToShowGMTool.h"

#include "debug/GMTool2.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace Tovrik::ModuleGMTool2 {

void ComboToShowGMTool::Init() {
    std::vector<Platform::Button*> buttons = GetGameObject().GetComponentsInChildren<Platform::Button>();
    // The listeners hold a reference and check it on each click, so a click after the component is
    // gone does nothing.
    Platform::Ref<ComboToShowGMTool> self(this);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int digit = static_cast<int>(i) + 1;
        buttons[i]->OnClick().AddListener([self, digit] {
            if (ComboToShowGMTool* combo = self.Get()) {
                combo->OnButtonClick(digit);
            }
        });
    }
}

void ComboToShowGMTool::OnButtonClick(int i) {
    Platform::Log::Info("[ComboToShowGMTool] OnButtonClick | " + std::to_string(i));
    _input += std::to_string(i);
    if (_input == _passWord) {
        GMTool2::instance()->ActiveGMTool2(true);
    }
}

void ComboToShowGMTool::Update() {
    if (_input.empty()) {
        return;
    }
    _counter += static_cast<float>(Platform::Time::DeltaTime());
    if (_counter >= _timeout) {
        _input.clear();
        _counter = 0;
    }
}

} // namespace Tovrik::ModuleGMTool2
