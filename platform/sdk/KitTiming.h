#pragma once

namespace Platform::Sdk {

// When a fake kit's answer reaches the game: at the start of the next frame (the default), after
// a delay in real seconds, or only when the test releases it (a kit that never answers).
struct KitTiming {
    double delaySeconds = 0;
    bool held = false;

    static KitTiming NextFrame() { return {}; }
    static KitTiming After(double seconds) { return {seconds, false}; }
    static KitTiming Held() { return {0, true}; }
};

} // namespace Platform::Sdk
