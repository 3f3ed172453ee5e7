/*
 * Plays the shared interface sounds through whatever audio object the caller passes in, keeping no
 * state of its own, so a screen built without audio stays silent instead of failing.
 */
#include "shell/screens/ScreenSounds.h"

#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"

namespace ScreenSounds {

void PlayTap(const std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base>& audioRuntimeData) {
    using namespace Tovrik::AudioManager;
    if (audioRuntimeData) {
        audioRuntimeData->PlaySFX(AudioChannels::Channel_General, AudioIDs::GENERAL_Tap);
    }
}

void PlayRewardedItem(const std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base>& audioRuntimeData) {
    using namespace Tovrik::AudioManager;
    if (audioRuntimeData) {
        audioRuntimeData->PlaySFX(AudioChannels::Channel_General, AudioIDs::GENERAL_RewardedItem);
    }
}

} // namespace ScreenSounds
