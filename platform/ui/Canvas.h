#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Platform {

class GameObject;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a user-interface tree drawn over the screen. The canvas object's RectTransform
// covers the screen in canvas units (screen pixels divided by the scale factor of the object's
// CanvasScaler, 1 without one), and its Transform sits at the screen centre scaled by that factor,
// so every element's world position reads in screen pixels.
//
// A camera-space canvas keeps its camera as an opaque handle for the renderer; it is laid out and
// hit-tested exactly like an overlay one, since both cover the whole screen.
//
// Canvases with a higher sorting order are drawn, and hit, on top. A canvas below another canvas
// is laid out as a plain rectangle of its root canvas and sorts with it.
class Canvas : public CloneableComponent<Canvas> {
public:
    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
    // The camera the canvas is seen through (none for an overlay); any object, read back by the
    // code that knows its type.
    Object* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Object* camera) { _worldCamera = camera; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vector2 Size() const;
    RectTransform& GetRectTransform();
    bool IsRootCanvas() const;

    // The safe area (Screen::GetSafeArea, pixels) in this canvas's units, measured from the
    // canvas's lower left corner; and as anchors (shares of the canvas), for a rectangle that
    // should cover exactly the safe part.
    UIRect SafeAreaInCanvasUnits() const;
    void SafeAreaAnchors(Vector2& anchorMin, Vector2& anchorMax) const;

    // Converts a screen point to a point in the canvas's own rectangle (origin at its centre).
    Vector2 ScreenToCanvasPoint(Vector2 screenPoint);

    // Places the canvas over the screen for the current screen size and scale factor.
    void ApplyPlacement();

    // Every enabled canvas in an active object, in the order they were enabled.
    static const std::vector<Canvas*>& ActiveCanvases() { return _active; }
    // Root canvases, top first (higher sorting order first; equal orders: the later enabled first).
    static std::vector<Canvas*> RootCanvasesTopFirst();
    // The topmost canvas among the object and its parents, or none.
    static Canvas* RootCanvasOf(const GameObject& object);
    // Lays out every canvas now: placement, rectangles, layout groups and scroll views.
    static void ForceUpdateCanvases();
    // The same, skipping the rectangles, groups and scroll views while nothing they read has
    // changed since the last pass (LayoutVersion); the frame loop and hit tests use it.
    static void UpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Object> _worldCamera;
    int _sortingOrder = 0;

    static inline std::vector<Canvas*> _active;
};

} // namespace Platform
