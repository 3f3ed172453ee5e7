#pragma once

namespace Tovrik::AudioManager {

// Indices of the audio manager's channel controllers.
struct AudioChannels {
    static constexpr int Channel_General = 0;
    static constexpr int Channel_GamePlay = 1;
};

} // namespace Tovrik::AudioManager
