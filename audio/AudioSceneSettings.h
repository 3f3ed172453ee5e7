#pragma once

#include <vector>

#include "audio/AudioChannelController_Base.h"
#include "platform/io/RecordType.h"

namespace Pennfold::AudioManager {

// The audio manager's scene values, as shipped in "configs/audio": its channels in channel-index
// order (AudioChannels), each with its name, default volumes and initial player counts.
struct AudioSceneSettings {
    static constexpr const char* ContentPath = "configs/audio";

    std::vector<Tovrik::AudioManager::AudioChannelSettings> channels{{"Channel_General"}, {"Channel_GamePlay"}};

    // The shipped settings; a missing or broken file, or one with fewer channels than the game
    // plays on, is logged and the defaults stand.
    static AudioSceneSettings Load();
};

PLATFORM_RECORD(AudioSceneSettings, "Pennfold.AudioManager.AudioSceneSettings", FIELD(channels))

} // namespace Pennfold::AudioManager
