#pragma once

#include <memory>
#include <string>

#include "audio/AudioClipSettings.h"

namespace Tovrik::AudioManager {

class AudioChannelController_Base;

// What the audio runtime data hands out while no audio manager has registered its own: the
// shipped sounds by id, and one object "AudioChannels" kept through scene loads with a general
// and a gameplay channel (at the indices of AudioChannels), made on first use. Without a sound
// device there are no channels, so headless runs and tests play nothing and see no extra objects.
class SharedAudioChannels {
public:
    static AudioChannelController_Base* Get(int index);
    // The entry of a shipped sound (its name and id are the id), made once; none for an id
    // without a clip.
    static std::shared_ptr<const AudioClipSettings> Entry(const std::string& audioID);
};

} // namespace Tovrik::AudioManager
