#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioClipSettings.h"
#include "foundation/singleton/ScriptableRuntimeData.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/media/AudioClip.h"

namespace Tovrik::AudioManager {

class AudioChannelController_Base;
class AudioDatabase;
class AudioManager_Base;
class AudioSource_Base;

// The shared audio asset every sound user holds: the registered manager and catalogue, the three
// audio flags with their change events, and the play interface by channel index and sound id.
// Until a manager and a catalogue are registered (the audio manager's start-up) nothing plays.
// No operation here raises or logs: a missing manager, catalogue, channel, id or entry each make
// a play do nothing and give no player.
class AudioRuntimeData_Base : public Velloc::Internal::ScriptableRuntimeData {
public:
    using Entry = std::shared_ptr<const AudioClipSettings>;
    using Callback = std::function<void()>;

    // --- Registration and flags
    AudioManager_Base* audioManager() const { return _audioManager.Get(); }
    const std::shared_ptr<AudioDatabase>& audioDatabase() const { return _audioDatabase; }
    // A manager and a catalogue are registered.
    bool isInitialized() const { return audioManager() != nullptr && _audioDatabase != nullptr; }

    Platform::Event<AudioManager_Base*> OnAudioManagerChanged;
    Platform::Event<const std::shared_ptr<AudioDatabase>&> OnAudioDatabaseChanged;
    Platform::Event<bool> OnIsMuteChanged;
    Platform::Event<bool> OnIsSFXOnChanged;
    Platform::Event<bool> OnIsMusicOnChanged;

    // Registers a different manager and raises its event.
    void SetAudioManager(AudioManager_Base* value);
    // Taken only from the registered manager, and only a different catalogue; then raised.
    void SetAudioDatabase(AudioManager_Base* audioManager, std::shared_ptr<AudioDatabase> value);
    // Taken only from the registered manager, and only a changed value; then raised. Anything
    // else is ignored without a word.
    void SetIsMute(AudioManager_Base* audioManager, bool value);
    void SetIsSFXOn(AudioManager_Base* audioManager, bool value);
    void SetIsMusicOn(AudioManager_Base* audioManager, bool value);

    bool isMute() const { return _isMute; }
    bool isSFXOn() const { return _isSFXOn; }
    bool isMusicOn() const { return _isMusicOn; }
    // Writing a flag asks the registered manager, so the game's manager also stores it.
    void isMute(bool value);
    void isSFXOn(bool value);
    void isMusicOn(bool value);

    // --- Forwarded to the registered manager and catalogue
    AudioChannelController_Base* GetChannelControllerBase(int index) const;
    template <class T> T* GetChannelController(int index) const {
        return dynamic_cast<T*>(GetChannelControllerBase(index));
    }
    Entry GetAudioClipSettings(const std::string& ID) const;
    void FadeAllChannels(float value, float duration, const std::vector<int>& ignores = {});
    void FadeToDefaultAllChannels(float duration, const std::vector<int>& ignores = {});
    void MuteAllChannels(bool mute, const std::vector<int>& ignores = {});

    // --- The play interface (the channel operations, by channel index)
    AudioSource_Base* PlaySFX(int channelIndex, const std::string& audioID);
    AudioSource_Base* PlaySFX(int channelIndex, const Platform::AudioClipPtr& audioClip);
    AudioSource_Base* PlaySFX(int channelIndex, const Entry& audioClipSettings);
    void StopAllSFXs(int channelIndex);
    // Completes at once, without onDone, when there is no such channel.
    Platform::Task<void> FadeOutAndStopAllSFXs(int channelIndex, float duration, Callback onDone);

    AudioSource_Base* PlayMusic(int channelIndex, const Entry& entry, bool isLoop, float audioTime);
    AudioSource_Base* PlayMusic(int channelIndex, const Platform::AudioClipPtr& audioClip, bool isLoop,
                                float audioTime);
    AudioSource_Base* PlayMusic(int channelIndex, const Entry& entry, bool isLoop, float startVolume, float duration,
                                float audioTime, Callback onDone);
    AudioSource_Base* PlayMusic(int channelIndex, const Platform::AudioClipPtr& audioClip, bool isLoop,
                                float startVolume, float duration, float audioTime, Callback onDone);
    AudioSource_Base* PlayMusic(int channelIndex, const Entry& entry, bool isLoop, float startVolume, float endVolume,
                                float duration, float audioTime, Callback onDone);
    AudioSource_Base* PlayMusic(int channelIndex, const Platform::AudioClipPtr& audioClip, bool isLoop,
                                float startVolume, float endVolume, float duration, float audioTime,
                                Callback onDone);
    void StopAllMusic(int channelIndex);
    Platform::Task<void> FadeOutAndStopAllMusic(int channelIndex, float duration, Callback onDone);

private:
    // The channel at that index once registered; none before.
    AudioChannelController_Base* PlayableChannel(int channelIndex) const;
    // Each flag's change: taken from the registered manager only, raised on a change only.
    void SetFlag(AudioManager_Base* audioManager, bool value, bool& flag, const Platform::Event<bool>& changed);

    Platform::Ref<AudioManager_Base> _audioManager;
    std::shared_ptr<AudioDatabase> _audioDatabase;
    bool _isMute = false;
    bool _isSFXOn = true;
    bool _isMusicOn = true;
};

} // namespace Tovrik::AudioManager
