#pragma once

#include <memory>
#include <string>

#include "audio/AudioClipSettings.h"
#include "foundation/singleton/ScriptableRuntimeData.h"

namespace Tovrik::AudioManager {

class AudioSource_Base;

// The shared audio asset every sound user holds. Until the audio manager registers itself here
// nothing is initialised, and every play call does nothing and returns no player.
class AudioRuntimeData_Base : public Velloc::Internal::ScriptableRuntimeData {
public:
    bool isInitialized() const { return false; }

    AudioSource_Base* PlaySFX(int /*channelIndex*/, const std::shared_ptr<const AudioClipSettings>& /*entry*/) {
        return nullptr;
    }
    AudioSource_Base* PlaySFX(int /*channelIndex*/, const std::string& /*audioID*/) { return nullptr; }
};

} // namespace Tovrik::AudioManager
