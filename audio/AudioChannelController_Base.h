#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audio/AudioClipSettings.h"
#include "audio/AudioSource_Base.h"
#include "foundation/pool/GameObjectPool.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/io/RecordType.h"

namespace Platform {
class GameObject;
}

namespace Tovrik::AudioManager {

class AudioRuntimeData_Base;

// What the scene sets on one channel.
struct AudioChannelSettings {
    std::string channelID;
    // The highest volumes of the channel, 0 to 1.
    float defaultVolumeSFX = 1;
    float defaultVolumeMusic = 1;
    // Players made when the channel starts; the pools make more when all are in use.
    int audioSourceSFXPoolCount = 4;
    int audioSourceMusicPoolCount = 2;
};

PLATFORM_RECORD(AudioChannelSettings, "Tovrik.AudioManager.AudioChannelSettings", FIELD(channelID),
                FIELD(defaultVolumeSFX), FIELD(defaultVolumeMusic), FIELD(audioSourceSFXPoolCount),
                FIELD(audioSourceMusicPoolCount))

// One audio channel: two pools of sound players, one for sound effects and one for music, with
// a current volume of each kind under the channel's default (the ceiling). It plays clips once or
// as music (optionally fading in), fades its volumes, stops or fades out what it plays, and mutes
// its players by the audio flags: sound effects when sound is off or all is muted, music when
// music is off or all is muted. Nothing plays before the channel has started (DoInit), nor an
// entry without a clip; such a play takes no player and gives none.
class AudioChannelController_Base : public Platform::Component {
public:
    using Entry = std::shared_ptr<const AudioClipSettings>;
    using Pool = Tovrik::Pooling::GameObjectPool<AudioSource_Base>;
    using Callback = std::function<void()>;

    static constexpr const char* SFXPoolName = "AudioSourceSFX";
    static constexpr const char* MusicPoolName = "AudioSourceMusic";

    // A channel object under parent, named by the settings, with its player templates and the
    // roots its players live under.
    static AudioChannelController_Base* Create(Platform::GameObject& parent, const AudioChannelSettings& settings);

    // Scene settings, set before the channel starts.
    void SetChannelID(std::string value) { _channelID = std::move(value); }
    void SetDefaultVolumes(float sfx, float music);
    void SetSFXPlayers(Platform::GameObject* root, AudioSource_Base* prefab, int poolCount);
    void SetMusicPlayers(Platform::GameObject* root, AudioSource_Base* prefab, int poolCount);

    const std::string& channelID() const { return _channelID; }
    float defaultVolumeSFX() const { return _defaultVolumeSFX; }
    float curVolumeSFX() const { return _curVolumeSFX; }
    float defaultVolumeMusic() const { return _defaultVolumeMusic; }
    float curVolumeMusic() const { return _curVolumeMusic; }
    bool isInitialized() const { return _isInitialized; }
    // The pools, once the channel has begun to start.
    Pool* sfxPool() const { return _audioSourceSFXPool.get(); }
    Pool* musicPool() const { return _audioSourceMusicPool.get(); }

    // Starts the channel once: current volumes at the defaults, the pools filled one player a
    // frame, the flags followed. A second call does nothing.
    Platform::Task<void> DoInit(std::shared_ptr<AudioRuntimeData_Base> audioRuntimeData);

    // The new current volume of that kind, kept within 0 and the default, faded in over duration
    // seconds on every player of the kind. The same value again starts no fade. A player whose
    // running fade returns it to the pool (a fade-out, a fading play of a clip once) is passed
    // over, so it still stops and goes back.
    void SetVolumeSFX(float value, float duration);
    void SetVolumeMusic(float value, float duration);
    // Mutes or unmutes every player of that kind, idle ones too; the flags stay as they are, and
    // the next flag change or play applies them again.
    void SetMuteSFX(bool mute);
    void SetMuteMusic(bool mute);

    // Plays the clip once at the current sound-effect volume; the player used, or none.
    AudioSource_Base* PlaySFX(const Entry& entry);
    AudioSource_Base* PlaySFX(const Platform::AudioClipPtr& clip);
    // Plays from audioTime at the current music volume.
    AudioSource_Base* PlayMusic(const Entry& entry, bool isLoop, float audioTime);
    AudioSource_Base* PlayMusic(const Platform::AudioClipPtr& clip, bool isLoop, float audioTime);
    // Plays from audioTime, fading from startVolume to the current music volume over duration.
    AudioSource_Base* PlayMusic(const Entry& entry, bool isLoop, float startVolume, float duration, float audioTime,
                                Callback onDone);
    AudioSource_Base* PlayMusic(const Platform::AudioClipPtr& clip, bool isLoop, float startVolume, float duration,
                                float audioTime, Callback onDone);
    // The same, fading to endVolume kept within 0 and the current music volume.
    AudioSource_Base* PlayMusic(const Entry& entry, bool isLoop, float startVolume, float endVolume, float duration,
                                float audioTime, Callback onDone);
    AudioSource_Base* PlayMusic(const Platform::AudioClipPtr& clip, bool isLoop, float startVolume, float endVolume,
                                float duration, float audioTime, Callback onDone);

    // Stops every player of that kind in use and returns it to its pool.
    void StopAllSFXs();
    void StopAllMusic();
    void StopAll();

    // Fades every music player in use to silence over duration and returns it; onDone runs once
    // per player faded (never when no music plays). Ends when every one of those fades has
    // ended, a fade cut short by its player's return included.
    Platform::Task<void> FadeOutAndStopAllMusic(float duration, Callback onDone);
    // The same over every sound-effect player, idle ones too (those only run onDone at once).
    Platform::Task<void> FadeOutAndStopAllSFXs(float duration, Callback onDone);
    // Both fade-outs without per-player callbacks, then onDone once.
    Platform::Task<void> FadeOutAndStopAll(float duration, Callback onDone);
    // Waits delaySeconds of game time, then calls onDelayDone.
    Platform::Task<void> DelayDo(Platform::CancellationToken token, float delaySeconds, Callback onDelayDone);

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Kind { SFX, Music };

    bool CanPlay(const Platform::AudioClipPtr& clip) const;
    // A player of that kind from its pool, activated; the mute rule applied when asked.
    AudioSource_Base* Take(Kind kind, bool applyMute);
    void ApplyMuteRule(AudioSource_Base& player, Kind kind) const;
    void ApplyMuteRule(Kind kind, bool idleToo) const;
    void SubscribeFlags();
    void UnsubscribeFlags();
    void ApplyFlags() const;
    // The new current volume (within 0 and the ceiling), faded in on the pool's players.
    static void ChangeVolume(Pool* pool, float value, float duration, float ceiling, float& current);
    static void MuteAllOf(Pool* pool, bool mute);
    static void StopAllOf(Pool* pool);
    static Platform::Task<void> FadeOutAndStop(std::vector<AudioSource_Base*> players, float duration, Callback onDone);
    std::unique_ptr<Pool> MakePool(AudioSource_Base* prefab, const char* name, int count,
                                   Platform::GameObject* root, Kind kind);

    std::string _channelID;
    float _defaultVolumeSFX = 1;
    float _curVolumeSFX = 1;
    Platform::Ref<Platform::GameObject> _audioSourceSFXRoot;
    Platform::Ref<AudioSource_Base> _audioSourceSFXPrefab;
    int _audioSourceSFXPoolCount = 0;
    float _defaultVolumeMusic = 1;
    float _curVolumeMusic = 1;
    Platform::Ref<Platform::GameObject> _audioSourceMusicRoot;
    Platform::Ref<AudioSource_Base> _audioSourceMusicPrefab;
    int _audioSourceMusicPoolCount = 0;
    bool _isInitialized = false;
    bool _isInitStarted = false;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::unique_ptr<Pool> _audioSourceSFXPool;
    std::unique_ptr<Pool> _audioSourceMusicPool;
    bool _isFlagsSubscribed = false;
};

} // namespace Tovrik::AudioManager
