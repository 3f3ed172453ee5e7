/*
 * Keeps input in two sets, queued and current. Pushes fill the first, and BeginFrame makes it the
 * second, so events arriving during a frame wait for the next one. Screen derives its safe area
 * from the size and the stored insets.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace Platform {

void Input::PushPointer(PointerPhase phase, Vector2 position, int pointerId) {
    _queued.push_back({phase, position, pointerId, false});
}

void Input::PushKeyDown(KeyCode key) { _queuedKeys.push_back(key); }

void Input::PushText(std::string_view text) { _queuedText += text; }

bool Input::GetKeyDown(KeyCode key) {
    return std::find(_currentKeys.begin(), _currentKeys.end(), key) != _currentKeys.end();
}

void Input::ConsumeKey(KeyCode key) { std::erase(_currentKeys, key); }

void Input::BeginFrame() {
    _current.swap(_queued);
    // After the swap this holds last frame's input; clearing it drops whatever nobody consumed.
    _queued.clear();
    _currentKeys.swap(_queuedKeys);
    _queuedKeys.clear();
    _currentText.swap(_queuedText);
    _queuedText.clear();
    for (const PointerEvent& event : _current) {
        _pointerPosition = event.position;
        // The last event wins, whatever its pointerId: a Down and an Up in one frame leave this
        // false, though both stay in the list.
        _pointerHeld = event.phase != PointerPhase::Up;
    }
}

void Input::Clear() {
    _queued.clear();
    _current.clear();
    _queuedKeys.clear();
    _currentKeys.clear();
    _queuedText.clear();
    _currentText.clear();
    _pointerHeld = false;
}

void Screen::SetSize(int width, int height) {
    _width = width;
    _height = height;
    const auto fullHeight = static_cast<float>(height);
    _safeArea = {0, 0, static_cast<float>(width), fullHeight};
    if (_insets.referenceHeight > 0) {
        // With insets of top 100 and bottom 50 at a reference height of 2000, a screen 1000 tall
        // scales by 0.5: bottom 25, top 50, safe height 925.
        const float scale = fullHeight / _insets.referenceHeight;
        const float bottom = std::clamp(_insets.bottom * scale, 0.0f, fullHeight);
        const float top = std::clamp(_insets.top * scale, 0.0f, fullHeight - bottom);
        _safeArea.y = bottom;
        _safeArea.height = fullHeight - bottom - top;
    }
}

void Screen::SetSafeAreaInsets(SafeAreaInsets insets) {
    _insets = insets;
    SetSize(_width, _height);
}

} // namespace Platform
