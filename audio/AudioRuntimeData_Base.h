#pragma once

#include <memory>
#include <string>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioClipSettings.h"
#include "audio/SharedAudioChannels.h"
#include "foundation/singleton/ScriptableRuntimeData.h"

namespace Tovrik::AudioManager {

class AudioSource_Base;
class AudioChannelController_Base;

// The shared audio asset every sound user holds. Until the audio manager registers itself here
// nothing is initialised; meanwhile sounds play by id on the shared stand-in channels (with a
// sound device only) and every play call returns no player.
class AudioRuntimeData_Base : public Velloc::Internal::ScriptableRuntimeData {
public:
    bool isInitialized() const { return false; }

    AudioSource_Base* PlaySFX(int channelIndex, const std::shared_ptr<const AudioClipSettings>& entry) {
        AudioChannelController_Base* channel = entry ? GetChannelControllerBase(channelIndex) : nullptr;
        return channel != nullptr ? channel->PlaySFX(entry) : nullptr;
    }
    AudioSource_Base* PlaySFX(int channelIndex, const std::string& audioID) {
        return PlaySFX(channelIndex, GetAudioClipSettings(audioID));
    }

    // The channel at that index: the stand-in channels while no manager is registered (none
    // without a sound device).
    AudioChannelController_Base* GetChannelControllerBase(int index) const { return SharedAudioChannels::Get(index); }
    // The entry for the id: the shipped sound of that id while no database is registered.
    std::shared_ptr<const AudioClipSettings> GetAudioClipSettings(const std::string& ID) const {
        return SharedAudioChannels::Entry(ID);
    }
};

} // namespace Tovrik::AudioManager
