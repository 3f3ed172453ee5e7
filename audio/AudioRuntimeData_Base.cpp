/*
 * Routes sound requests from users of the shared asset to the registered manager and its channels,
 * and keeps the state that the manager publishes. Values come in through the setters that take a
 * manager argument: they accept only the registered manager and raise an event on a change.
 * Requests go out through the one-argument flag writers, the fades and the plays, none of which
 * touches the stored state directly. The manager must be registered before the catalogue or a
 * flag, because those setters compare their caller with it. Plays and stops by channel index need
 * a catalogue as well, whereas the all-channel calls need the manager alone.
 */
#include "audio/AudioRuntimeData_Base.h"

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioDatabase.h"
#include "audio/AudioManager_Base.h"

namespace Tovrik::AudioManager {

// Null is accepted too and unregisters the manager. The catalogue and flags then keep their last
// values, but isInitialized turns false, so plays no longer reach a channel.
void AudioRuntimeData_Base::SetAudioManager(AudioManager_Base* value) {
    if (value == audioManager()) {
        return;
    }
    // Stored before the event is raised, so a handler that asks audioManager() already gets the
    // new one.
    _audioManager = Platform::Ref<AudioManager_Base>(value);
    OnAudioManagerChanged.Invoke(value);
}

// The null test is needed on its own: with no manager registered, audioManager() is null as well,
// and a null caller would otherwise match it. Catalogues are compared by pointer, so a second
// object with equal contents counts as a change, and a null catalogue clears the present one.
void AudioRuntimeData_Base::SetAudioDatabase(AudioManager_Base* audioManager, std::shared_ptr<AudioDatabase> value) {
    if (audioManager == nullptr || audioManager != this->audioManager() || value == _audioDatabase) {
        return;
    }
    _audioDatabase = std::move(value);
    // The member is passed because value has been moved from and is empty by now.
    OnAudioDatabaseChanged.Invoke(_audioDatabase);
}

// Takes the flag and its event by reference so that the three setters share one guard. With
// _isMusicOn at its initial true, setting true returns without an event, while setting false
// stores it and raises OnIsMusicOnChanged once.
void AudioRuntimeData_Base::SetFlag(AudioManager_Base* audioManager, bool value, bool& flag,
                                    const Platform::Event<bool>& changed) {
    if (audioManager == nullptr || audioManager != this->audioManager() || value == flag) {
        return;
    }
    flag = value;
    changed.Invoke(value);
}

void AudioRuntimeData_Base::SetIsMute(AudioManager_Base* audioManager, bool value) {
    SetFlag(audioManager, value, _isMute, OnIsMuteChanged);
}

void AudioRuntimeData_Base::SetIsSFXOn(AudioManager_Base* audioManager, bool value) {
    SetFlag(audioManager, value, _isSFXOn, OnIsSFXOnChanged);
}

void AudioRuntimeData_Base::SetIsMusicOn(AudioManager_Base* audioManager, bool value) {
    SetFlag(audioManager, value, _isMusicOn, OnIsMusicOnChanged);
}

// Leaves _isMute untouched: that field changes only when a manager calls SetIsMute on this object
// and passes itself. Without a registered manager the request is dropped, and a later registration
// does not replay it.
void AudioRuntimeData_Base::isMute(bool value) {
    if (AudioManager_Base* manager = audioManager()) {
        manager->SetIsMute(value);
    }
}

void AudioRuntimeData_Base::isSFXOn(bool value) {
    if (AudioManager_Base* manager = audioManager()) {
        manager->SetIsSFXOn(value);
    }
}

void AudioRuntimeData_Base::isMusicOn(bool value) {
    if (AudioManager_Base* manager = audioManager()) {
        manager->SetIsMusicOn(value);
    }
}

// Needs no catalogue, so it can give a channel at a time when PlayableChannel still gives null.
// The index is handed on unchecked; its range is the manager's concern.
AudioChannelController_Base* AudioRuntimeData_Base::GetChannelControllerBase(int index) const {
    const AudioManager_Base* manager = audioManager();
    return manager != nullptr ? manager->GetChannelControllerBase(index) : nullptr;
}

// Asks the catalogue alone, so entries can be looked up even while no manager is registered.
AudioRuntimeData_Base::Entry AudioRuntimeData_Base::GetAudioClipSettings(const std::string& ID) const {
    return _audioDatabase ? _audioDatabase->GetAudioClipSettings(ID) : nullptr;
}

void AudioRuntimeData_Base::FadeAllChannels(float value, float duration, const std::vector<int>& ignores) {
    if (AudioManager_Base* manager = audioManager()) {
        manager->FadeAllChannels(value, duration, ignores);
    }
}

void AudioRuntimeData_Base::FadeToDefaultAllChannels(float duration, const std::vector<int>& ignores) {
    if (AudioManager_Base* manager = audioManager()) {
        manager->FadeToDefaultAllChannels(duration, ignores);
    }
}

void AudioRuntimeData_Base::MuteAllChannels(bool mute, const std::vector<int>& ignores) {
    if (AudioManager_Base* manager = audioManager()) {
        manager->MuteAllChannels(mute, ignores);
    }
}

// --- The play interface -------------------------------------------------------------------------

AudioChannelController_Base* AudioRuntimeData_Base::PlayableChannel(int channelIndex) const {
    // A missing catalogue blocks every channel, even for calls that bring their own clip and never
    // look up an id.
    return isInitialized() ? GetChannelControllerBase(channelIndex) : nullptr;
}

// The id is looked up only once a channel is found. The result goes to the channel untested, so a
// null entry is the channel's to handle.
AudioSource_Base* AudioRuntimeData_Base::PlaySFX(int channelIndex, const std::string& audioID) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr ? channel->PlaySFX(GetAudioClipSettings(audioID)) : nullptr;
}

AudioSource_Base* AudioRuntimeData_Base::PlaySFX(int channelIndex, const Platform::AudioClipPtr& audioClip) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr ? channel->PlaySFX(audioClip) : nullptr;
}

AudioSource_Base* AudioRuntimeData_Base::PlaySFX(int channelIndex, const Entry& audioClipSettings) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr ? channel->PlaySFX(audioClipSettings) : nullptr;
}

// Stops pass the same gate as plays: once the catalogue is cleared, a stop is ignored even if the
// manager still has the channel.
void AudioRuntimeData_Base::StopAllSFXs(int channelIndex) {
    if (AudioChannelController_Base* channel = PlayableChannel(channelIndex)) {
        channel->StopAllSFXs();
    }
}

// The callback is taken by value so that the coroutine owns it until it is moved into the
// channel's task.
Platform::Task<void> AudioRuntimeData_Base::FadeOutAndStopAllSFXs(int channelIndex, float duration, Callback onDone) {
    if (AudioChannelController_Base* channel = PlayableChannel(channelIndex)) {
        co_await channel->FadeOutAndStopAllSFXs(duration, std::move(onDone));
    }
}

AudioSource_Base* AudioRuntimeData_Base::PlayMusic(int channelIndex, const Entry& entry, bool isLoop, float audioTime) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr ? channel->PlayMusic(entry, isLoop, audioTime) : nullptr;
}

AudioSource_Base* AudioRuntimeData_Base::PlayMusic(int channelIndex, const Platform::AudioClipPtr& audioClip,
                                                   bool isLoop, float audioTime) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr ? channel->PlayMusic(audioClip, isLoop, audioTime) : nullptr;
}

// When no channel is playable, onDone is destroyed uncalled, so a caller whose next step hangs on
// it has to look at the returned pointer.
AudioSource_Base* AudioRuntimeData_Base::PlayMusic(int channelIndex, const Entry& entry, bool isLoop,
                                                   float startVolume, float duration, float audioTime,
                                                   Callback onDone) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr ? channel->PlayMusic(entry, isLoop, startVolume, duration, audioTime, std::move(onDone))
                              : nullptr;
}

AudioSource_Base* AudioRuntimeData_Base::PlayMusic(int channelIndex, const Platform::AudioClipPtr& audioClip,
                                                   bool isLoop, float startVolume, float duration, float audioTime,
                                                   Callback onDone) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr
               ? channel->PlayMusic(audioClip, isLoop, startVolume, duration, audioTime, std::move(onDone))
               : nullptr;
}

// The neighbouring floats convert freely, so a forgotten argument still compiles. Passing 0.0f,
// 0.5f, 2.0f and a callback after isLoop picks the overload without endVolume and means start
// volume 0, a fade of 0.5 seconds and a start position of 2 seconds.
AudioSource_Base* AudioRuntimeData_Base::PlayMusic(int channelIndex, const Entry& entry, bool isLoop,
                                                   float startVolume, float endVolume, float duration,
                                                   float audioTime, Callback onDone) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr
               ? channel->PlayMusic(entry, isLoop, startVolume, endVolume, duration, audioTime, std::move(onDone))
               : nullptr;
}

AudioSource_Base* AudioRuntimeData_Base::PlayMusic(int channelIndex, const Platform::AudioClipPtr& audioClip,
                                                   bool isLoop, float startVolume, float endVolume, float duration,
                                                   float audioTime, Callback onDone) {
    AudioChannelController_Base* channel = PlayableChannel(channelIndex);
    return channel != nullptr ? channel->PlayMusic(audioClip, isLoop, startVolume, endVolume, duration, audioTime,
                                                   std::move(onDone))
                              : nullptr;
}

void AudioRuntimeData_Base::StopAllMusic(int channelIndex) {
    if (AudioChannelController_Base* channel = PlayableChannel(channelIndex)) {
        channel->StopAllMusic();
    }
}

Platform::Task<void> AudioRuntimeData_Base::FadeOutAndStopAllMusic(int channelIndex, float duration,
                                                                   Callback onDone) {
    if (AudioChannelController_Base* channel = PlayableChannel(channelIndex)) {
        co_await channel->FadeOutAndStopAllMusic(duration, std::move(onDone));
    }
}

} // namespace Tovrik::AudioManager
