/*
 * Derives a rectangle from its parent's and keeps the object's transform in step with it. The size
 * is computed on demand from anchors and size delta, while the position lives in the transform as
 * an offset from a reference point set by the anchors and pivot. _reference remembers that point,
 * and a sync shifts the local position by however far it has moved since. Screen tests need the
 * whole chain of parents synced first.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Platform {

// Syncing first records the reference under the old anchors, so the next sync shifts the object by
// the anchor's change and its anchored position stays. Otherwise a first use would record the new
// anchors and leave the object where it was. The other anchor and pivot setters rely on the same
// order.
void RectTransform::SetAnchorMin(Vector2 value) {
    SyncWithParent();
    Set(_anchorMin, value);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SyncWithParent();
    Set(_anchorMax, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SyncWithParent();
    Set(_anchorMin, min);
    Set(_anchorMax, max);
}

void RectTransform::SetPivot(Vector2 value) {
    SyncWithParent();
    Set(_pivot, value);
}

Vector2 RectTransform::AnchoredPosition() {
    SyncWithParent();
    Vector3 local = GetTransform().LocalPosition();
    return Vector2{local.x, local.y} - _reference;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    SyncWithParent();
    Vector3 local = GetTransform().LocalPosition();
    Vector2 placed = _reference + value;
    GetTransform().SetLocalPosition({placed.x, placed.y, local.z});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    UIRect parent = ParentRect();
    Vector2 sizeDelta = _sizeDelta;
    if (axis == RectAxis::Horizontal) {
        sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    }
    Set(_sizeDelta, sizeDelta);
}

// Rect and ParentRect call each other up the hierarchy until a parent is missing or has no
// RectTransform. Nothing is cached, so a parent's new size shows at once.
UIRect RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    if (parent == nullptr) {
        return {};
    }
    const RectTransform* parentRect = parent->GetComponent<RectTransform>();
    return parentRect != nullptr ? parentRect->Rect() : UIRect{};
}

UIRect RectTransform::Rect() const { return RectIn(ParentRect()); }

UIRect RectTransform::RectIn(const UIRect& parent) const {
    // A root canvas's rectangle is the screen in canvas units, whether or not it was placed yet.
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
        canvas != nullptr && canvas->Enabled() && canvas->IsRootCanvas()) {
        Vector2 size = canvas->Size();
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    float width = parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    float height = parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    // The local origin is the pivot: width 100 with pivot 0.5 starts at -50.
    return {-_pivot.x * width, -_pivot.y * height, width, height};
}

Vector2 RectTransform::AnchorReference(const UIRect& parent) const {
    Vector2 min{parent.x + parent.width * _anchorMin.x, parent.y + parent.height * _anchorMin.y};
    Vector2 max{parent.x + parent.width * _anchorMax.x, parent.y + parent.height * _anchorMax.y};
    // A parent from -200 to 200 with anchors 0 and 0.5 gives -200 and 0, and pivot 0.5 picks -100.
    return {Lerp(min.x, max.x, _pivot.x), Lerp(min.y, max.y, _pivot.y)};
}

void RectTransform::SyncWithParent() { SyncWithParentRect(ParentRect()); }

void RectTransform::SyncWithParentRect(const UIRect& parentRect) {
    Vector2 reference = AnchorReference(parentRect);
    GameObject* parent = GetGameObject().Parent();
    if (!_hasReference || _referenceParent.Get() != parent) {
        // First use, or a new parent (moved there keeping its world placement, or a clone's copy
        // of the original's state): wherever the object is now counts as its anchored position.
        _reference = reference;
        _referenceParent = parent;
        _hasReference = true;
        return;
    }
    if (reference == _reference) {
        return; // the common case: nothing moved under us, so the local position is left exact
    }
    Vector3 local = GetTransform().LocalPosition();
    // A reference going from -100 to -150 takes the local position along by -50, so local minus
    // reference is unchanged.
    Vector2 shift = reference - _reference;
    GetTransform().SetLocalPosition({local.x + shift.x, local.y + shift.y, local.z});
    _reference = reference;
}

// World positions depend on the ancestors, so the canvas is placed first and the chain, collected
// child first, is walked in reverse.
void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (GameObject* object = &GetGameObject(); object != nullptr; object = object->Parent()) {
        RectTransform* rect = object->GetComponent<RectTransform>();
        if (rect == nullptr) {
            break;
        }
        chain.push_back(rect);
    }
    if (Canvas* canvas = Canvas::RootCanvasOf(GetGameObject())) {
        canvas->ApplyPlacement();
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->SyncWithParent();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
    SyncChain();
    UIRect rect = Rect();
    const Transform& transform = GetTransform();
    // Corner order is bottom left, top left, top right, bottom right.
    return {transform.TransformPoint({rect.x, rect.y, 0}),
            transform.TransformPoint({rect.x, rect.y + rect.height, 0}),
            transform.TransformPoint({rect.x + rect.width, rect.y + rect.height, 0}),
            transform.TransformPoint({rect.x + rect.width, rect.y, 0})};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) {
    SyncChain();
    return ProjectScreenPoint(screenPoint, local);
}

bool RectTransform::ProjectScreenPoint(Vector2 screenPoint, Vector2& local) const {
    const Transform& transform = GetTransform();
    // The view looks along +z at the screen; the rectangle's plane may be tilted by its rotation.
    Vector3 normal = transform.Forward();
    Vector3 origin = transform.Position();
    Vector3 rayOrigin{screenPoint.x, screenPoint.y, 0};
    float facing = normal.z;
    // A plane seen edge on has no single hit point, and the division below would blow up. local is
    // left untouched.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // Distance along +z from the screen point to the plane. With normal (0, 0, 1) and the origin
    // at z 5 it is 5; a negative distance is accepted too.
    float distance = Vector3::Dot(normal, origin - rayOrigin) / facing;
    Vector3 hit = rayOrigin + Vector3{0, 0, distance};
    Vector3 inside = transform.InverseTransformPoint(hit);
    local = {inside.x, inside.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
    SyncChain();
    return ContainsScreenPointAsLaidOut(screenPoint);
}

// Does no syncing, so the layout must be current, as it is in EventSystem::RaycastAll after
// UpdateCanvases.
bool RectTransform::ContainsScreenPointAsLaidOut(Vector2 screenPoint) const {
    Vector2 local;
    return ProjectScreenPoint(screenPoint, local) && Rect().Contains(local);
}

// The last sibling is collected last and so is hit first, since RaycastAll reverses the order.
// Does nothing without a parent.
void RectTransform::SetAsLastSibling() {
    GameObject& object = GetGameObject();
    if (object.Parent() != nullptr) {
        object.SetSiblingIndex(object.Parent()->ChildCount() - 1);
    }
}

void RectTransform::SetAsFirstSibling() { GetGameObject().SetSiblingIndex(0); }

void RectTransform::SetSiblingIndex(int index) { GetGameObject().SetSiblingIndex(index); }

} // namespace Platform
