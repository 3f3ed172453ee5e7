/*
 * Filters SDL events and pushes the meaningful ones into Input as pointer, text or key input. The
 * held mouse button and the map of fingers are remembered between events, so a move or release
 * counts only after its press was seen. Mouse and finger positions both pass through ToScreen,
 * which relies on SetWindowSize having been given the current window size.
 */
#include "platform/backend/desktop/SdlInput.h"

#include "platform/core/Input.h"

namespace Platform {

// Sizes below 1 become 1, since ToScreen divides by them.
void SdlInput::SetWindowSize(int width, int height) {
    _windowWidth = width > 0 ? width : 1;
    _windowHeight = height > 0 ? height : 1;
}

// Scales first, then flips y. With a 540x1170 window and a 1080x2340 screen, (100, 200) becomes
// (200, 2340 - 400) = (200, 1940).
Vector2 SdlInput::ToScreen(float windowX, float windowY) const {
    const float sx = static_cast<float>(Screen::Width()) / static_cast<float>(_windowWidth);
    const float sy = static_cast<float>(Screen::Height()) / static_cast<float>(_windowHeight);
    return {windowX * sx, static_cast<float>(Screen::Height()) - windowY * sy};
}

void SdlInput::FollowTextFocus(bool fieldFocused) {
    // SDL is called only when the state differs, so repeated calls with the same focus do nothing.
    if (fieldFocused != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (fieldFocused) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

// A finger already in the map keeps its id. An id is freed when its finger lifts, so the next
// touch can take it again.
int SdlInput::PointerIdFor(SDL_FingerID finger) {
    auto found = _fingers.find(finger);
    if (found != _fingers.end()) {
        return found->second;
    }
    // Pointer 0 is the mouse; fingers take the lowest free id from 1.
    int id = 1;
    // The map is ordered by finger, not by id, so the scan restarts after each clash. With ids 2
    // and 1 in that order, 1 is found taken, and only the second pass sees that 2 is taken too,
    // giving 3.
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& entry : _fingers) {
            if (entry.second == id) {
                taken = true;
                ++id;
                break;
            }
        }
    }
    _fingers[finger] = id;
    return id;
}

bool SdlInput::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them would tap twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == _mouseHeld) {
                return false; // a release without a press (pressed outside the window) or a repeat
            }
            _mouseHeld = down;
            Input::PushPointer(down ? PointerPhase::Down : PointerPhase::Up,
                               ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), 0);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Hovering without the button held is not input.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseHeld) {
                return false;
            }
            Input::PushPointer(PointerPhase::Move,
                               ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), 0);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window.
            const Vector2 at = ToScreen(event.tfinger.x * static_cast<float>(_windowWidth),
                                        event.tfinger.y * static_cast<float>(_windowHeight));
            if (event.type == SDL_FINGERDOWN) {
                Input::PushPointer(PointerPhase::Down, at, PointerIdFor(event.tfinger.fingerId));
                return true;
            }
            // Looked up without PointerIdFor, which would give an unknown finger an id and let it
            // move or lift without a press.
            auto found = _fingers.find(event.tfinger.fingerId);
            if (found == _fingers.end()) {
                return false;
            }
            // Copied before the erase, which invalidates the iterator.
            const int id = found->second;
            if (event.type == SDL_FINGERUP) {
                _fingers.erase(found);
            }
            Input::PushPointer(event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, at, id);
            return true;
        }
        case SDL_TEXTINPUT:
            // One event can carry several characters, as UTF-8.
            Input::PushText(event.text.text);
            return true;
        case SDL_KEYDOWN: {
            // A held backspace keeps deleting, as in any text field; other keys act once a press.
            if (event.key.repeat != 0 && event.key.keysym.sym != SDLK_BACKSPACE) {
                return false;
            }
            // Keys not listed return false, so the caller can tell that nothing was pushed.
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: Input::PushKeyDown(KeyCode::Escape); return true;
                case SDLK_SPACE: Input::PushKeyDown(KeyCode::Space); return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: Input::PushKeyDown(KeyCode::Enter); return true;
                case SDLK_BACKSPACE: Input::PushKeyDown(KeyCode::Backspace); return true;
                default: return false;
            }
        }
        default: return false;
    }
}

} // namespace Platform
