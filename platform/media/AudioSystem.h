#pragma once

#include <memory>

#include "platform/media/AudioMixer.h"

namespace Platform {

// Runs the mixer once a frame, first thing in the input phase, with the frame's real delta: a
// sound started during a frame begins to move on in the next one.
class AudioSystem {
public:
    static constexpr int HandlerOrder = -1000000;

    // Adds the frame handler once; the first enabled source calls it.
    static void Install();
    static void Uninstall();
    // The mixer in use; none given puts the headless one back.
    static void SetMixer(std::unique_ptr<IAudioMixer> mixer);
    static IAudioMixer& Mixer();

private:
    static void MixFrame();

    static inline int _handlerId = 0;
    static inline std::unique_ptr<IAudioMixer> _mixer;
};

} // namespace Platform
