#pragma once

#include <string>
#include <vector>

#include "debug/panel/IGMActionable.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tovrik::ModuleGMTool2 {

// A panel button: its label names the method, a click runs it with the mark's parameters. A
// failure is logged as "Error Invoke : " + why, and the panel goes on.
class ButtonActionable : public Platform::Component, public IGMMethodAble {
public:
    void SetUiLable(Platform::Text* label) { _uiLable = label; }
    Platform::Text* uiLable() const { return _uiLable.Get(); }
    Platform::Button* me() const;

    void Binding(const std::string& lable, const GMMethod& methodInfo,
                 const std::vector<std::string>& paramater) override;

    void Awake() override;

private:
    Platform::Ref<Platform::Text> _uiLable;
    Platform::Ref<Platform::Button> _me;
};

} // namespace Tovrik::ModuleGMTool2
