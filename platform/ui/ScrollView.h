#pragma once

#include "platform/core/Component.h"
#include "platform/core/LayoutVersion.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

// A window onto a larger content rectangle. The view's own rectangle is the viewport; the
// content (usually a child with a fitted layout group) moves by the offset, which stays within
// 0..(content size - viewport size) on each scrolling axis: x is how far the content has moved
// left, y how far it has moved up. A drag that starts on the view scrolls it (and cancels the
// press on a button inside it). With ClipContent, taps outside the viewport miss the content.
class ScrollView : public CloneableComponent<ScrollView> {
public:
    RectTransform* Content() const { return _content.Get(); }
    // The content at offset 0 is where it stands now.
    void SetContent(RectTransform* content);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) {
        _horizontal = value;
        LayoutVersion::Note();
    }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) {
        _vertical = value;
        LayoutVersion::Note();
    }
    bool ClipContent() const { return _clipContent; }
    void SetClipContent(bool value) { _clipContent = value; }

    Vector2 ContentOffset() const { return _offset; }
    void SetContentOffset(Vector2 offset);
    // Moves by a drag's movement in canvas units (finger up scrolls the content up).
    void ScrollBy(Vector2 dragDelta);
    // The largest offset on each axis for the current sizes (0 on a fixed axis).
    Vector2 MaxOffset() const;
    // Keeps the offset within range after the sizes changed (the layout pass calls it).
    void ClampOffset();

private:
    Vector2 Clamped(Vector2 offset) const;
    void ApplyOffset();

    Ref<RectTransform> _content;
    Vector2 _restPosition;
    Vector2 _offset;
    bool _horizontal = false;
    bool _vertical = true;
    bool _clipContent = true;
};

} // namespace Platform
