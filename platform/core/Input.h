#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {

enum class KeyCode { Escape, Space, Enter, Backspace };

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    Vector2 position; // screen pixels, origin bottom left
    int pointerId = 0;
    // Set by the first receiver that handles it (the UI before the board), so a tap on a
    // button never reaches a board item behind it.
    bool consumed = false;
};

// Pointer and key input of the current frame. Backends push events at any time; the frame loop
// makes the events pushed before a frame that frame's events at the start of its input phase.
class Input {
public:
    static void PushPointer(PointerPhase phase, Vector2 position, int pointerId = 0);
    static void PushKeyDown(KeyCode key);
    // Text the player typed (UTF-8), in typing order; the focused text field takes it.
    static void PushText(std::string_view text);

    static std::vector<PointerEvent>& PointerEvents() { return _current; }
    static bool GetKeyDown(KeyCode key);
    // Marks a key press handled so later receivers in the frame ignore it.
    static void ConsumeKey(KeyCode key);
    // The text typed before this frame; empty once taken.
    static const std::string& TextInput() { return _currentText; }
    static void ConsumeText() { _currentText.clear(); }
    static Vector2 PointerPosition() { return _pointerPosition; }
    static bool PointerHeld() { return _pointerHeld; }

    // Called by the frame loop.
    static void BeginFrame();
    static void Clear();

private:
    static inline std::vector<PointerEvent> _queued;
    static inline std::vector<PointerEvent> _current;
    static inline std::vector<KeyCode> _queuedKeys;
    static inline std::vector<KeyCode> _currentKeys;
    static inline std::string _queuedText;
    static inline std::string _currentText;
    static inline Vector2 _pointerPosition;
    static inline bool _pointerHeld = false;
};

// The device screen in pixels and its safe area (the part no notch or rounded corner covers).
struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SafeArea&) const = default;
};

// What a device keeps clear at the screen's top and bottom edges (a notch, a home bar), in
// pixels of a screen referenceHeight pixels tall, so the same share stays clear at any size.
struct SafeAreaInsets {
    float top = 0;
    float bottom = 0;
    float referenceHeight = 0; // 0 or less: no insets

    bool operator==(const SafeAreaInsets&) const = default;
};

class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static SafeArea GetSafeArea() { return _safeArea; }
    // Sets the size; the safe area becomes the whole screen less the insets, scaled to the height.
    static void SetSize(int width, int height);
    // Replaces the safe area until the next SetSize.
    static void SetSafeArea(SafeArea area) { _safeArea = area; }
    // Keeps the insets for this and every later size (a desktop run standing in for a notched
    // phone). Insets that would leave no safe height leave a safe area of height 0.
    static void SetSafeAreaInsets(SafeAreaInsets insets);
    static SafeAreaInsets GetSafeAreaInsets() { return _insets; }

private:
    static inline int _width = 1080;
    static inline int _height = 2340;
    static inline SafeArea _safeArea{0, 0, 1080, 2340};
    static inline SafeAreaInsets _insets;
};

} // namespace Platform
