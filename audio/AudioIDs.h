#pragma once

namespace Tovrik::AudioManager {

// Sound ids of the audio catalogue, each constant named like the id it holds.
struct AudioIDs {
    static constexpr const char* GENERAL_Tap = "GENERAL_Tap";
};

} // namespace Tovrik::AudioManager
