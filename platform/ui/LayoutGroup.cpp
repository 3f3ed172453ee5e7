/*
 * Places a group's children in a row or column. ContentLength adds up padding, child sizes and
 * spacing; ApplyContentSize can make that the group's own length, and PlaceChildren turns the room
 * left over into a starting offset and walks the children along the line. Measuring and placing
 * use the same child list. ApplyContentSize has to run first, because PlaceChildren reads the
 * group's size.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"

namespace Platform {

namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject& group) {
    std::vector<RectTransform*> children;
    for (int i = 0; i < group.ChildCount(); ++i) {
        GameObject* child = group.Child(i);
        // ActiveSelf ignores the parents, so a group under an inactive object still measures its
        // children.
        if (!child->ActiveSelf() || child->IsPendingDestroy()) {
            continue;
        }
        if (RectTransform* rect = child->GetComponent<RectTransform>()) {
            children.push_back(rect);
        }
    }
    return children;
}

// 0 for the start of the line's cross axis (left, top), 0.5 centre, 1 end (right, bottom).
float HorizontalShare(LayoutAlignment alignment) {
    switch (alignment) {
    case LayoutAlignment::UpperLeft:
    case LayoutAlignment::MiddleLeft:
    case LayoutAlignment::LowerLeft: return 0;
    case LayoutAlignment::UpperCenter:
    case LayoutAlignment::MiddleCenter:
    case LayoutAlignment::LowerCenter: return 0.5f;
    default: return 1;
    }
}

float VerticalShare(LayoutAlignment alignment) {
    switch (alignment) {
    case LayoutAlignment::UpperLeft:
    case LayoutAlignment::UpperCenter:
    case LayoutAlignment::UpperRight: return 0;
    case LayoutAlignment::MiddleLeft:
    case LayoutAlignment::MiddleCenter:
    case LayoutAlignment::MiddleRight: return 0.5f;
    default: return 1;
    }
}

} // namespace

float LayoutGroup::ContentLength() const {
    std::vector<RectTransform*> children = LaidOutChildren(GetGameObject());
    bool vertical = Axis() == RectAxis::Vertical;
    float length = vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right;
    for (const RectTransform* child : children) {
        UIRect rect = child->Rect();
        length += vertical ? rect.height : rect.width;
    }
    // Spacing lies only between children: three children with spacing 10 add 20. The check also
    // keeps size() - 1 from wrapping when there are none.
    if (children.size() > 1) {
        length += _spacing * static_cast<float>(children.size() - 1);
    }
    return length;
}

void LayoutGroup::ApplyContentSize() {
    if (!_fitContentSize) {
        return;
    }
    RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (own != nullptr) {
        own->SetSizeWithCurrentAnchors(Axis(), ContentLength());
    }
}

void LayoutGroup::PlaceChildren() {
    RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    own->SyncWithParent();
    UIRect area = own->Rect();
    float innerWidth = area.width - _padding.left - _padding.right;
    float innerHeight = area.height - _padding.top - _padding.bottom;
    bool vertical = Axis() == RectAxis::Vertical;
    // ContentLength includes the padding and the inner size does not, so it is taken off again.
    // Height 200, padding 10 and 10, two children of 50 and spacing 20 give 180 - (140 - 20) = 60
    // spare, and a middle alignment starts at 30.
    float spare = (vertical ? innerHeight : innerWidth) - (ContentLength() - (vertical ? _padding.top + _padding.bottom
                                                                                       : _padding.left + _padding.right));
    // Cursor from the top left corner of the inner area: x grows right, y grows down.
    float along = vertical ? spare * VerticalShare(_alignment) : spare * HorizontalShare(_alignment);
    if (along < 0) {
        along = 0; // content longer than the group starts at the top or left and runs over
    }
    for (RectTransform* child : LaidOutChildren(GetGameObject())) {
        // With both anchors at one point the child's size is its size delta alone, so this must
        // come before the size is set or read.
        child->SetAnchors({0, 1}, {0, 1});
        if (_controlCrossSize) {
            child->SetSizeWithCurrentAnchors(vertical ? RectAxis::Horizontal : RectAxis::Vertical,
                                             vertical ? innerWidth : innerHeight);
        }
        UIRect rect = child->Rect();
        float left, top;
        if (vertical) {
            // Not clamped as along is: a centred child wider than the inner area runs over both
            // sides equally.
            left = (innerWidth - rect.width) * HorizontalShare(_alignment);
            top = along;
            along += rect.height + _spacing;
        } else {
            left = along;
            top = (innerHeight - rect.height) * VerticalShare(_alignment);
            along += rect.width + _spacing;
        }
        Vector2 pivot = child->Pivot();
        // Anchored at the parent's top left corner; the anchored position is the pivot's place.
        float x = _padding.left + left + pivot.x * rect.width;
        // Local y grows up, hence the minus. Padding 10, top 30, height 50 and pivot 0.5 give -40
        // - 25 = -65.
        float y = -(_padding.top + top) - (1 - pivot.y) * rect.height;
        child->SetAnchoredPosition({x, y});
    }
}

} // namespace Platform
