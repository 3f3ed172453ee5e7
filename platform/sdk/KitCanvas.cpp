/*
 * Builds the desktop kits' interface objects by creating game objects and adding components to
 * them. A root from MakeRoot is the parent for rectangles from Rect and Stretch; Picture and Label
 * then dress a rectangle, and Tappable turns a picture into a button.
 */
#include "platform/sdk/KitCanvas.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::Sdk::KitCanvas {

GameObject& MakeRoot(const char* name, int sortingOrder) {
    GameObject* root = GameObject::Create(name);
    World::Instance().MarkSurviving(*root);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    root->AddComponent<CanvasScaler>()->SetMatchMode(ScreenMatchMode::Expand);
    return *root;
}

RectTransform* Rect(const std::string& name, GameObject& parent, Vector2 pin, Vector2 position,
                    Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors on one point the size delta is the whole size, and the pivot there too
    // makes the position an inset: pin {1, 1} with position {-36, -36} leaves 36 units to the
    // parent's top and right edges.
    rect->SetAnchors(pin, pin);
    rect->SetPivot(pin);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Stretch(const std::string& name, GameObject& parent) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    // With anchors on opposite corners the size delta is added to the parent's size, so zero means
    // exactly as large as the parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    // Placed from the anchors, not left at the parent's pivot (a corner for pinned rects).
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

Image* Picture(RectTransform* rect, const std::string& sprite, Color color) {
    auto* image = rect->GetGameObject().AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Text* Label(RectTransform* rect, float fontSize, std::string text, Color color, bool bold) {
    auto* label = rect->GetGameObject().AddComponent<Text>();
    label->SetFontSize(fontSize);
    label->SetText(std::move(text));
    label->SetColor(color);
    label->SetBold(bold);
    label->SetRaycastTarget(false);
    return label;
}

Button* Tappable(Image* face, std::function<void()> onClick) {
    face->SetRaycastTarget(true);
    auto* button = face->GetGameObject().AddComponent<Button>();
    // With no handler the button is still made, and its listener can come later, as the
    // advertisement card's close button gets it in DesktopAdCard::Setup.
    if (onClick) {
        button->OnClick().AddListener(std::move(onClick));
    }
    return button;
}

} // namespace Platform::Sdk::KitCanvas
