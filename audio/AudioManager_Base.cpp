/*
 * Starts the audio framework in a fixed order and passes later commands on: flags to the runtime
 * data, volume and mute to the channels. Catalogue, runtime data and channels come from the scene
 * setters, which must be called before DoInit for it to use them. A missing catalogue, runtime
 * data or channel is passed over, not treated as an error.
 */
#include "audio/AudioManager_Base.h"

#include <algorithm>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioRuntimeData_Base.h"
#include "platform/core/Tasks.h"

namespace Tovrik::AudioManager {

void AudioManager_Base::SetAudioChannelControllers(const std::vector<AudioChannelController_Base*>& channels) {
    _audioChannelControllers.assign(channels.begin(), channels.end());
}

Platform::Task<void> AudioManager_Base::DoInit() {
    if (_audioDatabase) {
        // The index is built before the catalogue is handed to the runtime data, so lookups work
        // from then on.
        _audioDatabase->DoInit();
    }
    if (_audioRuntimeData) {
        _audioRuntimeData->SetAudioManager(this);
        _audioRuntimeData->SetAudioDatabase(this, _audioDatabase);
    }
    const Platform::Ref<AudioManager_Base> self(this);
    // Awaited before any channel is started, so the channels begin with the restored flags already
    // in force.
    co_await DoInitAudioSettingsData();
    std::vector<Platform::Task<void>> starts;
    for (const Platform::Ref<AudioChannelController_Base>& channel : _audioChannelControllers) {
        if (channel) {
            starts.push_back(channel->DoInit(_audioRuntimeData));
        }
    }
    // The starts are gathered first and awaited together; isInitialized() turns true only after
    // the last has finished.
    co_await Platform::Tasks::WhenAll(std::move(starts));
    // The manager can be destroyed while the channels start; self is then empty and the member is
    // not written.
    if (self) {
        _isInitialized = true;
    }
}

Platform::Task<void> AudioManager_Base::DoInitAudioSettingsData() {
    co_await Platform::Tasks::EndOfFrame(Platform::CancellationToken::FromObject(GetGameObject()));
}

void AudioManager_Base::SetIsMute(bool value) {
    // An equal value stops here, so the runtime data hears of real changes only; without runtime
    // data the call does nothing.
    if (_audioRuntimeData && _audioRuntimeData->isMute() != value) {
        _audioRuntimeData->SetIsMute(this, value);
    }
}

void AudioManager_Base::SetIsSFXOn(bool value) {
    if (_audioRuntimeData && _audioRuntimeData->isSFXOn() != value) {
        _audioRuntimeData->SetIsSFXOn(this, value);
    }
}

void AudioManager_Base::SetIsMusicOn(bool value) {
    if (_audioRuntimeData && _audioRuntimeData->isMusicOn() != value) {
        _audioRuntimeData->SetIsMusicOn(this, value);
    }
}

AudioChannelController_Base* AudioManager_Base::GetChannelControllerBase(int index) const {
    if (index < 0 || index >= static_cast<int>(_audioChannelControllers.size())) {
        return nullptr;
    }
    // Also null when the index is in range but the channel in that place no longer exists.
    return _audioChannelControllers[static_cast<std::size_t>(index)].Get();
}

template <class Action> void AudioManager_Base::ForEachChannel(const std::vector<int>& ignores, Action action) {
    // Counts places in the list, not living channels, so the numbers in ignores keep their
    // meaning: with the second of three channels gone, 2 still names the third.
    for (int index = 0; index < static_cast<int>(_audioChannelControllers.size()); ++index) {
        AudioChannelController_Base* channel = GetChannelControllerBase(index);
        if (channel != nullptr && std::find(ignores.begin(), ignores.end(), index) == ignores.end()) {
            action(*channel);
        }
    }
}

void AudioManager_Base::FadeAllChannels(float value, float duration, const std::vector<int>& ignores) {
    ForEachChannel(ignores, [value, duration](AudioChannelController_Base& channel) {
        channel.SetVolumeMusic(value, duration);
        channel.SetVolumeSFX(value, duration);
    });
}

void AudioManager_Base::FadeToDefaultAllChannels(float duration, const std::vector<int>& ignores) {
    ForEachChannel(ignores, [duration](AudioChannelController_Base& channel) {
        // Each channel goes back to its own defaults, so the volumes may differ again after a
        // common fade.
        channel.SetVolumeMusic(channel.defaultVolumeMusic(), duration);
        channel.SetVolumeSFX(channel.defaultVolumeSFX(), duration);
    });
}

void AudioManager_Base::MuteAllChannels(bool mute, const std::vector<int>& ignores) {
    ForEachChannel(ignores, [mute](AudioChannelController_Base& channel) {
        channel.SetMuteMusic(mute);
        channel.SetMuteSFX(mute);
    });
}

std::pair<bool, std::vector<std::string>> AudioManager_Base::CheckValidChannelIDs() const {
    std::vector<std::string> names;
    for (const Platform::Ref<AudioChannelController_Base>& channel : _audioChannelControllers) {
        // A missing channel counts as one with an empty name, so two of them already fail the
        // check. The names "a", "b", "a" give false with "a" and "b".
        const std::string name = channel ? channel->channelID() : std::string();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            return {false, names};
        }
        names.push_back(name);
    }
    return {true, names};
}

std::pair<bool, AudioDatabase::GroupIDs> AudioManager_Base::DoValidateDatabase() const {
    if (!_audioDatabase) {
        return {false, {}};
    }
    return _audioDatabase->DoValidateDatabase();
}

} // namespace Tovrik::AudioManager
