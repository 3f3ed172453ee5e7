#pragma once

#include <functional>
#include <vector>

#include "audio/AudioClipSettings.h"
#include "platform/core/Object.h"
#include "platform/media/AudioClip.h"

namespace Platform {
class AudioSource;
class GameObject;
} // namespace Platform

namespace Tovrik::AudioManager {

// What one audio channel plays on until it has pooled players: one engine source for every
// sound effect (one-shots, at the channel's sound-effect volume) and one source per music track,
// all on child objects of the channel's object. Volumes fade in scaled game time.
//
// Nothing plays while the mixer in use is the device-free one (headless runs and tests): no
// sound could be heard there, and the world keeps exactly the objects the game made.
class ChannelPlayback {
public:
    // The mixer in use sends sound to a device.
    static bool HasDevice();
    // The clip an entry plays: its own when it has samples, else the shipped clip of its id.
    static Platform::AudioClipPtr ClipOf(const AudioClipSettings& entry);

    void PlayOnce(Platform::GameObject& host, const Platform::AudioClipPtr& clip, float volume);
    // A music track from audioTime (clamped to the clip), its volume going from startVolume to
    // endVolume over duration seconds (at once when 0); onDone runs when that fade ends.
    void PlayMusic(Platform::GameObject& host, const Platform::AudioClipPtr& clip, bool isLoop, double audioTime,
                   float startVolume, float endVolume, double duration, std::function<void()> onDone = {});
    void FadeSfx(float volume, double duration);
    void FadeMusic(float volume, double duration);
    void StopSfx();
    void StopMusic();
    // Moves the fades on and lets ended music tracks go; the channel calls it every frame.
    void Update(double deltaTime);

    int MusicTrackCount() const { return static_cast<int>(_music.size()); }

private:
    struct Fade {
        float from = 1;
        float to = 1;
        double duration = 0;
        double elapsed = 0;
        std::function<void()> onDone;
        bool done = true;

        void Start(float start, float target, double seconds, std::function<void()> callback = {});
        // The volume after seconds more, and onDone once when it ends.
        float Advance(double seconds);
    };
    struct Track {
        Platform::Ref<Platform::GameObject> object;
        Platform::Ref<Platform::AudioSource> source;
        Fade fade;
    };

    Platform::Ref<Platform::AudioSource> _sfx;
    Fade _sfxFade;
    std::vector<Track> _music;
};

} // namespace Tovrik::AudioManager
