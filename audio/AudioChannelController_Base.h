#pragma once

#include <functional>
#include <memory>

#include "audio/AudioClipSettings.h"
#include "audio/ChannelPlayback.h"
#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace Tovrik::AudioManager {

class AudioSource_Base;

// One audio channel: its music and sound-effect players and their volumes. This build's channel
// has no pooled players yet: it plays on plain engine sources (ChannelPlayback) and returns no
// player; without a sound device it plays nothing and volume changes only remember the new value.
// Callers already use the channel's full set of operations, so pooled players change no call site.
class AudioChannelController_Base : public Platform::Component {
public:
    using Entry = std::shared_ptr<const AudioClipSettings>;

    float defaultVolumeSFX() const { return _defaultVolumeSFX; }
    float curVolumeSFX() const { return _curVolumeSFX; }
    float defaultVolumeMusic() const { return _defaultVolumeMusic; }
    float curVolumeMusic() const { return _curVolumeMusic; }

    // The new current volume of that kind, faded in over duration seconds; kept within 0 and the
    // channel's default volume.
    void SetVolumeSFX(float value, float duration) {
        if (TakeVolume(value, _defaultVolumeSFX, _curVolumeSFX)) {
            _playback.FadeSfx(_curVolumeSFX, duration);
        }
    }
    void SetVolumeMusic(float value, float duration) {
        if (TakeVolume(value, _defaultVolumeMusic, _curVolumeMusic)) {
            _playback.FadeMusic(_curVolumeMusic, duration);
        }
    }

    AudioSource_Base* PlaySFX(const Entry& entry) {
        if (entry) {
            _playback.PlayOnce(GetGameObject(), ChannelPlayback::ClipOf(*entry), _curVolumeSFX);
        }
        return nullptr;
    }
    AudioSource_Base* PlayMusic(const Entry& entry, bool isLoop, float audioTime) {
        if (entry) {
            _playback.PlayMusic(GetGameObject(), ChannelPlayback::ClipOf(*entry), isLoop, audioTime, _curVolumeMusic,
                                _curVolumeMusic, 0);
        }
        return nullptr;
    }
    // Plays from audioTime, fading from startVolume to the current music volume over duration.
    AudioSource_Base* PlayMusic(const Entry& entry, bool isLoop, float startVolume, float duration, float audioTime,
                                std::function<void()> onDone) {
        if (entry) {
            _playback.PlayMusic(GetGameObject(), ChannelPlayback::ClipOf(*entry), isLoop, audioTime, startVolume,
                                _curVolumeMusic, duration, std::move(onDone));
        }
        return nullptr;
    }

    void StopAllSFXs() { _playback.StopSfx(); }
    void StopAllMusic() { _playback.StopMusic(); }
    void StopAll() {
        StopAllSFXs();
        StopAllMusic();
    }

    // The playing music's volume fades.
    void Update() override { _playback.Update(Platform::Time::DeltaTime()); }
    int MusicTrackCount() const { return _playback.MusicTrackCount(); }

private:
    static float Clamp(float value, float ceiling) { return value < 0 ? 0 : (value > ceiling ? ceiling : value); }
    // Sets current to value kept within 0 and the ceiling; false (nothing to fade) when it is unchanged.
    static bool TakeVolume(float value, float ceiling, float& current) {
        const float volume = Clamp(value, ceiling);
        if (volume == current) {
            return false;
        }
        current = volume;
        return true;
    }

    float _defaultVolumeSFX = 1;
    float _curVolumeSFX = 1;
    float _defaultVolumeMusic = 1;
    float _curVolumeMusic = 1;
    ChannelPlayback _playback;
};

} // namespace Tovrik::AudioManager
