#pragma once

#include <memory>

#include "audio/AudioRuntimeData_Base.h"

namespace ScreenSounds {

// The sound every screen button plays: GENERAL_Tap on the general channel. Nothing without an
// audio asset.
void PlayTap(const std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base>& audioRuntimeData);

// The reward screens' sound: GENERAL_RewardedItem on the general channel.
void PlayRewardedItem(const std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base>& audioRuntimeData);

} // namespace ScreenSounds
