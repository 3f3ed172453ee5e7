#pragma once

namespace Tovrik::AudioManager {

// Sound ids of the audio catalogue, each constant named like the id it holds.
struct AudioIDs {
    static constexpr const char* GENERAL_Tap = "GENERAL_Tap";
    static constexpr const char* GAMEPLAY_GENERAL_Win = "GAMEPLAY_GENERAL_Win";
    static constexpr const char* GAMEPLAY_GENERAL_Lose = "GAMEPLAY_GENERAL_Lose";
};

} // namespace Tovrik::AudioManager
