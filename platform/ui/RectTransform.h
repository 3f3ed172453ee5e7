#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/LayoutVersion.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {

class Canvas;
class GameObject;

// An axis-aligned rectangle: x, y is the lower left corner.
struct UIRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    // Edges count as inside, so a tap on the border of two buttons lands on the top one.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const UIRect&) const = default;
};

enum class RectAxis { Horizontal, Vertical };

// The rectangle layout of a user-interface object, next to its Transform. The rectangle is set
// by anchors (a share of the parent's rectangle), a pivot, the pivot's offset from the anchors
// (anchored position) and the size beyond the anchors' span (size delta), as editors lay it out.
//
// The Transform's local position stays the one truth for where the object is, so tweens and
// animations that move the Transform move the rectangle too: the anchored position is the local
// position minus the anchor reference point, and when the parent's rectangle, the anchors or the
// pivot change, the local position follows by the reference point's shift.
//
// In screen-space canvases world space is screen pixels (the canvas places itself at the screen
// centre scaled by its scale factor), so world corners read in pixels, origin bottom left.
class RectTransform : public CloneableComponent<RectTransform> {
public:
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value) { Set(_sizeDelta, value); }

    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 value);

    // Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in this object's local space, relative to the pivot.
    UIRect Rect() const;
    // The same for a known parent rectangle (the layout pass hands it down).
    UIRect RectIn(const UIRect& parentRect) const;
    // Corners in world space (screen pixels in a screen-space canvas): bottom left, top left,
    // top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners();

    // Converts a screen point (pixels, origin bottom left) into this rectangle's local space:
    // the point where the view ray through the screen point meets the rectangle's plane. False
    // (and local untouched) when the plane is seen edge on.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local);
    bool ContainsScreenPoint(Vector2 screenPoint);
    // The same two without laying the chain out first, for callers that just ran the layout pass.
    bool ProjectScreenPoint(Vector2 screenPoint, Vector2& local) const;
    bool ContainsScreenPointAsLaidOut(Vector2 screenPoint) const;

    // Drawing order among siblings: later siblings are drawn, and hit, on top.
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);

    // The rectangle of the parent (a zero rectangle at the parent's origin when the parent has
    // no rectangle layout).
    UIRect ParentRect() const;
    // Brings the local position in line with the parent's rectangle, the canvas's placement
    // first. Queries call it; the layout pass calls it top down.
    void SyncWithParent();
    void SyncWithParentRect(const UIRect& parentRect);
    // Up the chain: the root canvas's placement, then every rectangle from there down to this one.
    void SyncChain();

private:
    Vector2 AnchorReference(const UIRect& parentRect) const;
    // A rectangle setting: a change asks for a layout pass.
    static void Set(Vector2& field, Vector2 value) {
        if (!(field == value)) {
            field = value;
            LayoutVersion::Note();
        }
    }

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100, 100};
    // The anchor reference point the local position was last measured from; unset until first use.
    Vector2 _reference;
    bool _hasReference = false;
    Ref<GameObject> _referenceParent; // the parent the reference was measured in
};

} // namespace Platform
