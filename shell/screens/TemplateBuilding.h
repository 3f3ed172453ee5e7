#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ScreenSettings.h"
#include "shell/notch/DetectNotchScreen.h"

// The small pieces every screen template is built from, shared by the out-of-level and the
// in-level screen templates so both lay out their objects the same way.
namespace TemplateBuilding {

// A rectangle with centre anchors and pivot at position.
inline Platform::RectTransform* Rect(const std::string& name, Platform::GameObject& parent, Platform::Vector2 position,
                                     Platform::Vector2 size) {
    Platform::GameObject* object = Platform::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Platform::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A rectangle covering its parent.
inline Platform::RectTransform* Stretch(const std::string& name, Platform::GameObject& parent) {
    Platform::GameObject* object = Platform::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

// A rectangle anchored to the top centre of its parent, position measured from there.
inline Platform::RectTransform* TopRect(const std::string& name, Platform::GameObject& parent,
                                        Platform::Vector2 position, Platform::Vector2 size) {
    Platform::RectTransform* rect = Rect(name, parent, position, size);
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetAnchoredPosition(position);
    return rect;
}

// The part of a screen fitted to the safe area: a rectangle over the whole screen that
// DetectNotchScreen shrinks away from a notch when it starts, so what is anchored to its edges
// moves with them.
inline Platform::RectTransform* SafeAreaPanel(Platform::GameObject& root) {
    Platform::RectTransform* panel = Stretch("SafeArea", root);
    panel->GetGameObject().AddComponent<Velloc::Notch::DetectNotchScreen>();
    return panel;
}

inline Platform::Image* Paint(Platform::RectTransform* rect, Platform::Color color) {
    auto* image = rect->GetGameObject().AddComponent<Platform::Image>();
    image->SetColor(color);
    return image;
}

// A label that lets taps through to what lies below it.
inline Platform::Text* Label(Platform::RectTransform* rect, float fontSize, std::string text = {}) {
    auto* label = rect->GetGameObject().AddComponent<Platform::Text>();
    label->SetFontSize(fontSize);
    label->SetText(std::move(text));
    label->SetRaycastTarget(false);
    return label;
}

// The screen's root: its canvas with the screen table's sorting order, its canvas scaler and
// its screen component.
template <class Screen> Screen* MakeScreen(Platform::GameObject& root, int index) {
    auto* canvas = root.AddComponent<Platform::Canvas>();
    canvas->SetSortingOrder(ScreenSettings::Screens[static_cast<std::size_t>(index)].sortingOrder);
    auto* scaler = root.AddComponent<Platform::CanvasScaler>();
    scaler->SetReferenceResolution(ScreenSettings::ReferenceResolution);
    scaler->SetMatchWidthOrHeight(ScreenSettings::MatchWidthOrHeight);
    return root.AddComponent<Screen>();
}

} // namespace TemplateBuilding
