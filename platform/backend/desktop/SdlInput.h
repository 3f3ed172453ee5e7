#pragma once

#include <SDL.h>

#include <map>

#include "platform/core/Math.h"

namespace Platform {

// Turns SDL events into the engine's input: the left mouse button and touch fingers as pointer
// Down / Move / Up (moves only while pressed), Escape and the Android back key as the back key
// (KeyCode::Escape), Space, Enter and Backspace (repeating while held), and typed text (SDL's
// text input events, which arrive while text input is on) as Input text. Window coordinates (origin top left) become
// screen pixels with the origin at the bottom left, scaled from the window's size to the
// screen's, so a high-density drawable reads right.
class SdlInput {
public:
    // The window's size in window coordinates (what mouse events use).
    void SetWindowSize(int width, int height);

    // Pushes what the event means into Input; true when it was an input event.
    bool Translate(const SDL_Event& event);

    Vector2 ToScreen(float windowX, float windowY) const;

    // SDL's text input is on exactly while a text field is being edited, so typing elsewhere
    // (Space, a key that an input method would take) is never read as text.
    static void FollowTextFocus(bool fieldFocused);

private:
    int PointerIdFor(SDL_FingerID finger);

    int _windowWidth = 1080;
    int _windowHeight = 2340;
    bool _mouseHeld = false;
    std::map<SDL_FingerID, int> _fingers; // touch fingers down, by their pointer id
};

} // namespace Platform
