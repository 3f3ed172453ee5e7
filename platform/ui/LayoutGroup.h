#pragma once

#include "platform/core/Component.h"
#include "platform/core/LayoutVersion.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const RectPadding&) const = default;
};

// Where a row or column of children sits inside the group when it is smaller than the group.
enum class LayoutAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// Lines up the active children that have a RectTransform, in child order, one after another
// with spacing between them, inside the padding. Children keep their own size along the line;
// across it they keep theirs too unless ControlChildCrossSize is set, which stretches them to
// the group's inner size. With FitContentSize the group's own size along the line becomes that
// of its content (a scroll view's growing list). The placement is written by the layout pass
// (Canvas::UpdateCanvases, run after any change before hit-testing and before drawing).
class LayoutGroup : public Component {
public:
    RectPadding Padding() const { return _padding; }
    void SetPadding(RectPadding padding) { Set(_padding, padding); }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { Set(_spacing, spacing); }
    LayoutAlignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(LayoutAlignment alignment) { Set(_alignment, alignment); }
    bool ControlChildCrossSize() const { return _controlCrossSize; }
    void SetControlChildCrossSize(bool value) { Set(_controlCrossSize, value); }
    bool FitContentSize() const { return _fitContentSize; }
    void SetFitContentSize(bool value) { Set(_fitContentSize, value); }

    // The line's direction.
    virtual RectAxis Axis() const = 0;
    // The content's extent along the line: padding, children and spacing.
    float ContentLength() const;
    // Layout pass steps: the group's own size (when fitting), then the children's placement.
    void ApplyContentSize();
    void PlaceChildren();

protected:
    LayoutGroup() = default;
    // A setting the layout reads: a change asks for a layout pass.
    template <class T> static void Set(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            LayoutVersion::Note();
        }
    }
    LayoutGroup(const LayoutGroup&) = default;

private:
    RectPadding _padding;
    float _spacing = 0;
    LayoutAlignment _alignment = LayoutAlignment::UpperLeft;
    bool _controlCrossSize = false;
    bool _fitContentSize = false;
};

// Children from top to bottom.
class VerticalLayoutGroup : public CloneableComponent<VerticalLayoutGroup, LayoutGroup> {
public:
    RectAxis Axis() const override { return RectAxis::Vertical; }
};

// Children from left to right.
class HorizontalLayoutGroup : public CloneableComponent<HorizontalLayoutGroup, LayoutGroup> {
public:
    RectAxis Axis() const override { return RectAxis::Horizontal; }
};

} // namespace Platform
