/*
 * Moves a content rectangle by an offset held within the room it has beyond the viewport.
 * SetContent records the rest position, offset changes go through Clamped, and ApplyOffset places
 * the content from rest plus offset, so repeated moves build up no drift.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Platform {

void ScrollView::SetContent(RectTransform* content) {
    _content = content;
    _offset = {};
    LayoutVersion::Note();
    if (content != nullptr) {
        _restPosition = content->AnchoredPosition();
    }
}

Vector2 ScrollView::MaxOffset() const {
    const RectTransform* viewport = GetGameObject().GetComponent<RectTransform>();
    RectTransform* content = _content.Get();
    if (viewport == nullptr || content == nullptr) {
        return {};
    }
    UIRect view = viewport->Rect();
    UIRect inner = content->Rect();
    // Content 300 wide in a 200 wide view can move 100; smaller content gives 0, which keeps the
    // bounds in Clamped in order.
    return {_horizontal ? std::max(0.0f, inner.width - view.width) : 0.0f,
            _vertical ? std::max(0.0f, inner.height - view.height) : 0.0f};
}

Vector2 ScrollView::Clamped(Vector2 offset) const {
    Vector2 max = MaxOffset();
    return {std::clamp(offset.x, 0.0f, max.x), std::clamp(offset.y, 0.0f, max.y)};
}

void ScrollView::ApplyOffset() {
    if (RectTransform* content = _content.Get()) {
        content->SetAnchoredPosition(_restPosition + Vector2{-_offset.x, _offset.y});
    }
}

void ScrollView::SetContentOffset(Vector2 offset) {
    _offset = Clamped(offset);
    ApplyOffset();
}

// A drag of -10 in x raises the x offset by 10.
void ScrollView::ScrollBy(Vector2 dragDelta) { SetContentOffset(_offset + Vector2{-dragDelta.x, dragDelta.y}); }

void ScrollView::ClampOffset() {
    Vector2 clamped = Clamped(_offset);
    if (!(clamped == _offset)) {
        _offset = clamped;
        ApplyOffset();
    }
}

} // namespace Platform
