#pragma once

namespace Velloc::GUI {

// Where a screen is in its show and hide cycle.
enum class GUIStatus { Invalid = 0, Ready = 1, Showing = 2, Showed = 3, Hiding = 4, Hidden = 5 };

// What becomes of a screen object once it has hidden.
enum class GUIHideAction {
    Disable = 0, // kept, inactive, for the next show
    Destroy = 1, // destroyed; the next show makes it again from the template
};

// How a screen's show and hide transitions are played.
enum class GUIAnimationType { None = 0, AnimationClip = 1, Scripting = 2 };

// The scripted transition applied to every direct child of a screen's canvas.
enum class GUIAnimShowHide { Direct = 0, MoveHorizontal = 1, MoveVertical = 2, RotateX = 3, RotateY = 4, RotateZ = 5, Zoom = 6 };

// The effect a GUIAnimation plays on its own element.
enum class GUIAnimType {
    None = 0,
    MoveHorizontal = 1,
    MoveVertical = 2,
    MoveToWorldPos = 3,
    MoveToLocalPos = 4,
    RotateX = 5,
    RotateY = 6,
    RotateZ = 7,
    Zoom = 8,
    Blink = 9,
    Gradient = 10,
    ScrollInt = 11,
    ScrollFloat = 12,
};

// How many cycles a GUIAnimation plays.
enum class GUIAnimPlayType { Once = 0, Several = 1, Loop = 2 };

} // namespace Velloc::GUI
