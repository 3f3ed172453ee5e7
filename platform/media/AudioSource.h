#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"

namespace Platform {

// A one-shot play of a clip on a source, on top of (and independent of) its own clip.
struct AudioOneShot {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    double position = 0; // seconds into the clip
};

// Plays a clip at its object. The mixer moves play positions on with real time (Advance); the
// source only keeps the state. Disabling the component or deactivating its object stops it.
class AudioSource : public CloneableComponent<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings (clip, volume, loop, mute), not the playback.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const AudioClipPtr& Clip() const { return _clip; }
    // A different clip (none included) stops the clip's playback and rewinds; one-shots go on.
    void SetClip(AudioClipPtr clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume); // clamped to 0 .. 1
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }

    // Play position in the clip, in seconds; set it before Play to start part way. Clamped to
    // 0 .. the clip's length (0 without a clip).
    double Time() const { return _time; }
    void SetTime(double seconds);

    // The clip or a one-shot is sounding (not while paused).
    bool IsPlaying() const { return !_paused && (_clipPlaying || !_oneShots.empty()); }
    bool IsPaused() const { return _paused; }
    // Plays the clip from the play position (0 unless set; 0 again after Stop or the clip's end),
    // so "set the position, then play" starts part way; a paused source resumes, and one that
    // already plays goes on (Stop or SetTime(0) first to start over). Without a clip, or while
    // disabled, nothing happens.
    void Play();
    // Plays clip once at Volume() x volumeScale alongside whatever plays; a null clip plays nothing.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Ends the clip (rewound to 0) and every one-shot.
    void Stop();
    // Holds the clip and the one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    const std::vector<AudioOneShot>& OneShots() const { return _oneShots; }

    // What reaches the speaker: volume, times the listener's, 0 when muted.
    float EffectiveVolume() const;

    // Moves playback on by seconds (the mixer calls it each frame): a looping clip wraps, a
    // non-looping one stops at its end and rewinds, ended one-shots drop out.
    void Advance(double seconds);

    // Enabled sources of active objects, in the order they were enabled.
    static const std::vector<AudioSource*>& EnabledSources() { return _enabledSources; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    AudioClipPtr _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    double _time = 0;
    bool _clipPlaying = false;
    bool _paused = false;
    std::vector<AudioOneShot> _oneShots;

    static inline std::vector<AudioSource*> _enabledSources;
};

} // namespace Platform
