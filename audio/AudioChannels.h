#pragma once

namespace Tovrik::AudioManager {

// Indices of the audio manager's channel controllers: a channel's position in its list.
struct AudioChannels {
    // Screen taps, jingles, chest and reward sounds, home music.
    static constexpr int Channel_General = 0;
    // Animal and board sounds and gameplay music; the level flow fades its volumes.
    static constexpr int Channel_GamePlay = 1;
};

} // namespace Tovrik::AudioManager
