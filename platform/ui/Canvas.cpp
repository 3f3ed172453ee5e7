#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LayoutVersion.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"

namespace Platform {

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->ScaleFactor() : 1.0f;
}

Vector2 Canvas::Size() const {
    float scale = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

RectTransform& Canvas::GetRectTransform() {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = GetGameObject().AddComponent<RectTransform>();
    }
    return *rect;
}

bool Canvas::IsRootCanvas() const {
    return RootCanvasOf(GetGameObject()) == this;
}

UIRect Canvas::SafeAreaInCanvasUnits() const {
    SafeArea area = Screen::GetSafeArea();
    float scale = ScaleFactor();
    return {area.x / scale, area.y / scale, area.width / scale, area.height / scale};
}

void Canvas::SafeAreaAnchors(Vector2& anchorMin, Vector2& anchorMax) const {
    SafeArea area = Screen::GetSafeArea();
    float width = static_cast<float>(Screen::Width());
    float height = static_cast<float>(Screen::Height());
    if (!(width > 0) || !(height > 0)) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        return;
    }
    anchorMin = {area.x / width, area.y / height};
    anchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) {
    Vector2 local;
    GetRectTransform().ScreenPointToLocalPoint(screenPoint, local);
    return local;
}

void Canvas::ApplyPlacement() {
    if (!IsRootCanvas()) {
        return;
    }
    RectTransform& rect = GetRectTransform();
    Vector2 size = Size();
    float scale = ScaleFactor();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    Transform& transform = GetTransform();
    Vector3 parentScale = transform.Parent() != nullptr ? transform.Parent()->LossyScale() : Vector3::One();
    auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
    transform.SetLocalScale({divide(scale, parentScale.x), divide(scale, parentScale.y), divide(1, parentScale.z)});
    transform.SetRotation(Quaternion::Identity());
    transform.SetPosition({static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0});
}

std::vector<Canvas*> Canvas::RootCanvasesTopFirst() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : _active) {
        if (canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    std::reverse(roots.begin(), roots.end()); // later enabled first among equals
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->_sortingOrder > b->_sortingOrder; });
    return roots;
}

Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* at = &object; at != nullptr; at = at->Parent()) {
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            root = canvas;
        }
    }
    return root;
}

namespace {

// Sizes first, children before parents, so a fitted group measures fitted children.
void FitSizes(GameObject& object) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->ActiveSelf()) {
            FitSizes(*child);
        }
    }
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) {
            group->ApplyContentSize();
        }
    }
}

// Then placement, parents before children, each handed its parent's rectangle.
void PlaceTopDown(GameObject& object, const UIRect& parentRect) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr) {
        // From now on this node's moves can change the layout.
        object.GetTransform().SetInLayout(true);
        rect->SyncWithParentRect(parentRect);
    }
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) {
            group->PlaceChildren();
        }
    }
    for (ScrollView* scroll : object.GetComponents<ScrollView>()) {
        scroll->ClampOffset();
    }
    // Measured after the groups ran, so a fitted size is final; a plain node gives its children
    // the zero rectangle, as ParentRect does.
    UIRect own = rect != nullptr ? rect->RectIn(parentRect) : UIRect{};
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->ActiveSelf()) {
            PlaceTopDown(*child, own);
        }
    }
}

// The layout version before the last pass began: a pass that changed something itself leaves
// the version past it, so the next update runs again until a pass changes nothing.
std::uint64_t g_laidOutAt = 0;

void LayOut(bool force) {
    std::vector<Canvas*> roots = Canvas::RootCanvasesTopFirst();
    // Placing the canvases over the screen changes nothing while the screen stays as it is, and
    // notes a change when it does not.
    for (Canvas* canvas : roots) {
        canvas->ApplyPlacement();
    }
    const std::uint64_t version = LayoutVersion::Current();
    if (!force && version == g_laidOutAt) {
        return;
    }
    g_laidOutAt = version;
    for (Canvas* canvas : roots) {
        FitSizes(canvas->GetGameObject());
        PlaceTopDown(canvas->GetGameObject(), canvas->GetRectTransform().ParentRect());
    }
}

} // namespace

void Canvas::ForceUpdateCanvases() { LayOut(true); }

void Canvas::UpdateCanvases() { LayOut(false); }

void Canvas::Awake() {
    GetRectTransform();
    EventSystem::Install();
}

void Canvas::OnEnable() {
    if (std::find(_active.begin(), _active.end(), this) == _active.end()) {
        _active.push_back(this);
    }
    // Placed at once, so objects moved under it keeping their world placement land right.
    ApplyPlacement();
}

void Canvas::OnDisable() { std::erase(_active, this); }

Canvas::~Canvas() { std::erase(_active, this); }

} // namespace Platform
