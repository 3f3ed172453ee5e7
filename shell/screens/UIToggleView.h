#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

// An on/off switch drawn as a dot sliding along a track: right and showing its "on" look when on,
// left with its "off" look when off. A tap flips the toggle and runs OnToggle; showing a value
// (SetToggleOnOff) never does.
class UIToggleView : public Platform::Component {
public:
    // Seconds the dot takes to slide to its end.
    static constexpr double HandleSeconds = 0.3;

    // The objects of the switch's layout, set by its template.
    struct Elements {
        Platform::Toggle* toggle = nullptr;
        Platform::RectTransform* toggleDot = nullptr;
        Platform::GameObject* toggleDotOn = nullptr;
        Platform::GameObject* toggleDotOff = nullptr;
    };
    void SetElements(const Elements& elements);

    Platform::Toggle* toggle() const { return _toggle.Get(); }
    Platform::RectTransform* toggle_DotTF() const { return _toggle_DotTF.Get(); }
    Platform::GameObject* toggle_Dot_On() const { return _toggle_Dot_On.Get(); }
    Platform::GameObject* toggle_Dot_Off() const { return _toggle_Dot_Off.Get(); }

    // Run after a tap has flipped the toggle; its owner sets it.
    std::function<void()> OnToggle;

    // Shows value: the toggle's state, the dot's place and look.
    void SetToggleOnOff(bool value);
    // The dot slides to the end of value, and the on or off look shows as the toggle is.
    void RefreshToggle(bool value);
    // Slides the handle's anchors and pivot to the right end (on) or the left end (off) over
    // HandleSeconds, keeping it flush with that end.
    void AnimateToggleHandler(bool isOn, Platform::RectTransform* handlerTransform);
    // A tap: the new state shown, then OnToggle.
    void OnToggleClicked();

    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Toggle> _toggle;
    Platform::Ref<Platform::RectTransform> _toggle_DotTF;
    Platform::Ref<Platform::GameObject> _toggle_Dot_On;
    Platform::Ref<Platform::GameObject> _toggle_Dot_Off;
    int _clickListener = 0;
};
