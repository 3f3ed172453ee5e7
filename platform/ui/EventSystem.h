#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace Platform {

class Canvas;
class GameObject;
class Graphic;
class InputField;

// One user-interface object under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr; // the root canvas
    int sortingOrder = 0;
    int depth = 0; // drawing order inside the canvas; higher is on top
    Vector2 screenPosition;
};

// Routes pointer input to the user interface. Once installed (the first canvas does it), it runs
// in every frame's input phase before the game's own tap handling: it lays the canvases out, then
// for each pointer event not yet consumed finds the topmost raycast target under the pointer over
// all canvases (higher sorting order on top; inside a canvas, later in drawing order on top) and
// marks the event consumed when there is one, so a tap on the interface never reaches the board
// behind it. A press on a control followed by a release over the same control clicks it; a
// release elsewhere clicks nothing. It also lays the canvases out before drawing.
class EventSystem {
public:
    // Input-phase order: below the board's tap handling (0), so the interface sees events first.
    static constexpr int InputOrder = -100;
    // Render-phase order: before any renderer.
    static constexpr int LayoutOrder = -1000;
    // Pointer travel, in pixels, after which a press on a scroll view becomes a drag.
    static constexpr float DragThreshold = 10;

    static void Install();
    static void Uninstall();
    static bool IsInstalled() { return _inputHandler != 0; }
    // Forgets presses, drags and the focused field (tests, scene changes).
    static void Reset();

    // Every raycast target under the point, top first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The same at the pointer's current position.
    static std::vector<RaycastResult> RaycastAtPointer();
    static bool IsPointerOverUI(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

    // The input-phase work; public so a host without the frame loop's handler can run it.
    static void ProcessInput();

    // The text field being edited, if any.
    static InputField* Focused();
    static void SetFocused(InputField* field);
    static void ClearFocused(InputField* field);

private:
    static inline int _inputHandler = 0;
    static inline int _layoutHandler = 0;
};

} // namespace Platform
