/*
 * Keeps a switch's dot and its two looks in step with a Toggle. A change of the toggle reaches
 * OnToggleClicked, which redraws through SetToggleOnOff and then runs OnToggle. SetElements must
 * run before Awake, which attaches the listener to the toggle held by then.
 */
#include "shell/screens/UIToggleView.h"

#include "platform/motion/Tweens.h"

void UIToggleView::SetElements(const Elements& elements) {
    _toggle = Platform::Ref<Platform::Toggle>(elements.toggle);
    _toggle_DotTF = Platform::Ref<Platform::RectTransform>(elements.toggleDot);
    _toggle_Dot_On = Platform::Ref<Platform::GameObject>(elements.toggleDotOn);
    _toggle_Dot_Off = Platform::Ref<Platform::GameObject>(elements.toggleDotOff);
}

void UIToggleView::Awake() {
    if (Platform::Toggle* control = _toggle.Get()) {
        _clickListener = control->OnValueChanged().AddListener([this](bool) { OnToggleClicked(); });
    }
}

void UIToggleView::OnDestroy() {
    if (Platform::Toggle* control = _toggle.Get()) {
        // The listener captures this, so it must not outlive the component.
        control->OnValueChanged().RemoveListener(_clickListener);
    }
}

void UIToggleView::SetToggleOnOff(bool value) {
    if (Platform::Toggle* control = _toggle.Get()) {
        control->SetIsOn(value);
    }
    RefreshToggle(value);
}

void UIToggleView::RefreshToggle(bool value) {
    AnimateToggleHandler(value, _toggle_DotTF.Get());
    // The looks follow the toggle's own state; value decides them only when there is no toggle.
    const bool isOn = _toggle ? _toggle->IsOn() : value;
    if (Platform::GameObject* on = _toggle_Dot_On.Get()) {
        on->SetActive(isOn);
    }
    if (Platform::GameObject* off = _toggle_Dot_Off.Get()) {
        off->SetActive(!isOn);
    }
}

void UIToggleView::AnimateToggleHandler(bool isOn, Platform::RectTransform* handlerTransform) {
    if (handlerTransform == nullptr) {
        return;
    }
    // Pivot and both anchors all slide to this point. At x = 1 the dot's right edge meets its
    // parent's right edge, at x = 0 left meets left, and y = 0.5 keeps it centred in height.
    const Platform::Vector2 end{isOn ? 1.0f : 0.0f, 0.5f};
    const Platform::Object* target = &handlerTransform->GetGameObject();
    // A tap while the dot still slides sends it on from where it is.
    Platform::Tweens::KillAllOf(target);
    const Platform::Ref<Platform::RectTransform> dot(handlerTransform);
    auto slide = [&dot, &end, target](Platform::Vector2 (Platform::RectTransform::*get)() const,
                                      void (Platform::RectTransform::*set)(Platform::Vector2)) {
        // The tween runs on after this call, so its closures hold the dot by value as a Ref and
        // check it each time.
        Platform::Tweens::Value([dot, get] { return dot ? ((*dot).*get)() : Platform::Vector2{}; },
                                [dot, set](Platform::Vector2 value) {
                                    if (dot) {
                                        ((*dot).*set)(value);
                                    }
                                },
                                end, HandleSeconds, target);
    };
    slide(&Platform::RectTransform::Pivot, &Platform::RectTransform::SetPivot);
    slide(&Platform::RectTransform::AnchorMax, &Platform::RectTransform::SetAnchorMax);
    slide(&Platform::RectTransform::AnchorMin, &Platform::RectTransform::SetAnchorMin);
    // With no offset, anchors and pivot alone decide the dot's place.
    handlerTransform->SetAnchoredPosition({0, 0});
}

void UIToggleView::OnToggleClicked() {
    SetToggleOnOff(_toggle ? _toggle->IsOn() : false);
    if (OnToggle) {
        OnToggle();
    }
}
