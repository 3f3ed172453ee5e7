/*
 * Runs one audio channel on two player pools, where the current volumes, the mute flags and the
 * pools are the shared state. Create builds the objects and inactive templates, but the pools
 * appear in DoInit, which must run to its end before a play is accepted. A play goes through
 * CanPlay, then Take, which fetches and activates a player, and then the player's own play call.
 * Flag changes arrive through subscriptions held while the component is enabled and end in
 * ApplyMuteRule. Stops and fade-outs work on lists read from the pools at the time of the call.
 */
#include "audio/AudioChannelController_Base.h"

#include <algorithm>

#include "audio/AudioRuntimeData_Base.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tasks.h"
#include "platform/media/AudioSource.h"

namespace Tovrik::AudioManager {
namespace {

using Platform::GameObject;

// An inactive player template: the object with its engine source and the player wrapping it.
AudioSource_Base* MakePrefab(const char* name, GameObject& parent) {
    GameObject* object = GameObject::Create(name, &parent);
    // Switched off before the components are added, so the template is never active while it
    // carries a player or a source.
    object->SetActive(false);
    auto* player = object->AddComponent<AudioSource_Base>();
    player->SetAudioSource(object->AddComponent<Platform::AudioSource>());
    return player;
}

} // namespace

// Only records settings and builds the object tree; the pool counts have no effect until DoInit
// makes the pools. The templates sit under their own inactive object, apart from the SFX and Music
// roots where the pools put their players.
AudioChannelController_Base* AudioChannelController_Base::Create(GameObject& parent,
                                                                const AudioChannelSettings& settings) {
    GameObject* object = GameObject::Create(settings.channelID, &parent);
    GameObject* templates = GameObject::Create("Templates", object);
    templates->SetActive(false);
    auto* channel = object->AddComponent<AudioChannelController_Base>();
    channel->SetChannelID(settings.channelID);
    channel->SetDefaultVolumes(settings.defaultVolumeSFX, settings.defaultVolumeMusic);
    channel->SetSFXPlayers(GameObject::Create("SFX", object), MakePrefab(SFXPoolName, *templates),
                           settings.audioSourceSFXPoolCount);
    channel->SetMusicPlayers(GameObject::Create("Music", object), MakePrefab(MusicPoolName, *templates),
                             settings.audioSourceMusicPoolCount);
    return channel;
}

void AudioChannelController_Base::SetDefaultVolumes(float sfx, float music) {
    // The defaults later serve as upper bounds for std::clamp, which needs its upper bound not to
    // be below the lower one; keeping them at 0 or more guarantees that. The current volumes do
    // not follow here, they are copied from the defaults in DoInit.
    _defaultVolumeSFX = std::clamp(sfx, 0.0f, 1.0f);
    _defaultVolumeMusic = std::clamp(music, 0.0f, 1.0f);
}

void AudioChannelController_Base::SetSFXPlayers(GameObject* root, AudioSource_Base* prefab, int poolCount) {
    _audioSourceSFXRoot = Platform::Ref<GameObject>(root);
    _audioSourceSFXPrefab = Platform::Ref<AudioSource_Base>(prefab);
    // A negative count becomes 0, so the pool is asked for no players in advance.
    _audioSourceSFXPoolCount = std::max(poolCount, 0);
}

void AudioChannelController_Base::SetMusicPlayers(GameObject* root, AudioSource_Base* prefab, int poolCount) {
    _audioSourceMusicRoot = Platform::Ref<GameObject>(root);
    _audioSourceMusicPrefab = Platform::Ref<AudioSource_Base>(prefab);
    _audioSourceMusicPoolCount = std::max(poolCount, 0);
}

// --- Start ---------------------------------------------------------------------------------------

std::unique_ptr<AudioChannelController_Base::Pool>
AudioChannelController_Base::MakePool(AudioSource_Base* prefab, const char* name, int count, GameObject* root,
                                      Kind kind) {
    auto pool = std::make_unique<Pool>(prefab, name, Tovrik::Pooling::PoolType::Dynamic, count, root, root, true);
    // Hooked up before the caller runs Initialize, so players made during the filling get the mute
    // rule as well as those the pool adds later.
    pool->OnItemCreated.Add(this, [this, kind](AudioSource_Base* player) { ApplyMuteRule(*player, kind); });
    return pool;
}

Platform::Task<void> AudioChannelController_Base::DoInit(std::shared_ptr<AudioRuntimeData_Base> audioRuntimeData) {
    // Two flags are needed because the start spans several frames: _isInitStarted turns away a
    // second call while the first is still suspended. That second call ends at once and does not
    // wait for the first, so its end does not mean the channel can play; isInitialized tells that.
    if (_isInitialized || _isInitStarted) {
        co_return;
    }
    _isInitStarted = true;
    // Stored before the pools are made, since the creation hook reads the flags through it.
    _audioRuntimeData = std::move(audioRuntimeData);
    // Overwrites a volume set before the start. One set while the pools are being filled is kept.
    _curVolumeMusic = _defaultVolumeMusic;
    _curVolumeSFX = _defaultVolumeSFX;
    const Platform::CancellationToken token = Platform::CancellationToken::FromObject(GetGameObject());
    _audioSourceSFXPool = MakePool(_audioSourceSFXPrefab.Get(), SFXPoolName, _audioSourceSFXPoolCount,
                                   _audioSourceSFXRoot.Get(), Kind::SFX);
    co_await _audioSourceSFXPool->Initialize(token, 1);
    _audioSourceMusicPool = MakePool(_audioSourceMusicPrefab.Get(), MusicPoolName, _audioSourceMusicPoolCount,
                                     _audioSourceMusicRoot.Get(), Kind::Music);
    co_await _audioSourceMusicPool->Initialize(token, 1);
    // A channel disabled at this point is left unsubscribed, and OnEnable subscribes it later. If
    // OnEnable already did so during the filling of the music pool, subscribing again is harmless
    // because SubscribeFlags first removes the old handlers.
    if (IsActiveAndEnabled()) {
        SubscribeFlags();
    }
    co_await Platform::Tasks::EndOfFrame(token);
    // Set last, so CanPlay refuses clips until both pools are filled and the frame has ended.
    _isInitialized = true;
}

void AudioChannelController_Base::OnEnable() {
    // The music pool is the second one DoInit makes, so its presence means both exist. An enable
    // before that does nothing here, and DoInit subscribes once the pools are filled.
    if (_audioSourceMusicPool) {
        SubscribeFlags();
    }
}

void AudioChannelController_Base::OnDisable() { UnsubscribeFlags(); }

// --- Flags and mute ------------------------------------------------------------------------------

void AudioChannelController_Base::SubscribeFlags() {
    // Clears earlier handlers first, so repeated calls never leave two sets that would each run on
    // a change.
    UnsubscribeFlags();
    if (!_audioRuntimeData) {
        return;
    }
    // The handlers ignore the value passed and read the flags afresh. Sound effects need only the
    // players in use, because Take applies the rule to each one it hands out. Music includes idle
    // players, because the fading PlayMusic takes a player without applying the rule and relies on
    // the state it already has.
    _audioRuntimeData->OnIsMuteChanged.Add(this, [this](bool) {
        ApplyMuteRule(Kind::SFX, false);
        ApplyMuteRule(Kind::Music, true);
    });
    _audioRuntimeData->OnIsSFXOnChanged.Add(this, [this](bool) { ApplyMuteRule(Kind::SFX, false); });
    _audioRuntimeData->OnIsMusicOnChanged.Add(this, [this](bool) { ApplyMuteRule(Kind::Music, true); });
    _isFlagsSubscribed = true;
    // Catches up with flag changes made while the channel was not subscribed, for instance while
    // it was disabled.
    ApplyFlags();
}

void AudioChannelController_Base::UnsubscribeFlags() {
    // Handlers are removed by owner, so the same pointer must be used here as when they were
    // added. The flag makes a repeated call, or a disable before the start, do nothing.
    if (_isFlagsSubscribed && _audioRuntimeData) {
        _audioRuntimeData->OnIsMuteChanged.RemoveOwner(this);
        _audioRuntimeData->OnIsSFXOnChanged.RemoveOwner(this);
        _audioRuntimeData->OnIsMusicOnChanged.RemoveOwner(this);
    }
    _isFlagsSubscribed = false;
}

void AudioChannelController_Base::ApplyFlags() const {
    ApplyMuteRule(Kind::SFX, false);
    ApplyMuteRule(Kind::Music, true);
}

void AudioChannelController_Base::ApplyMuteRule(AudioSource_Base& player, Kind kind) const {
    Platform::AudioSource* source = player.audioSource();
    if (source == nullptr) {
        return;
    }
    // Without runtime data the player is unmuted. Otherwise it sounds only if its own kind is on
    // and the general mute is off: with sound effects on and the general mute set, the result is
    // still muted.
    const AudioRuntimeData_Base* flags = _audioRuntimeData.get();
    const bool kindOn = flags == nullptr || (kind == Kind::SFX ? flags->isSFXOn() : flags->isMusicOn());
    source->SetMute(!kindOn || (flags != nullptr && flags->isMute()));
}

void AudioChannelController_Base::ApplyMuteRule(Kind kind, bool idleToo) const {
    const Pool* pool = kind == Kind::SFX ? _audioSourceSFXPool.get() : _audioSourceMusicPool.get();
    if (pool == nullptr) {
        return;
    }
    for (AudioSource_Base* player : idleToo ? pool->GetAllItems() : pool->GetItemsInUsing()) {
        ApplyMuteRule(*player, kind);
    }
}

// Writes the mute state straight to the sources without consulting the flags, so a later
// ApplyMuteRule on the same player replaces it.
void AudioChannelController_Base::MuteAllOf(Pool* pool, bool mute) {
    for (AudioSource_Base* player : pool != nullptr ? pool->GetAllItems() : std::vector<AudioSource_Base*>{}) {
        if (Platform::AudioSource* source = player->audioSource()) {
            source->SetMute(mute);
        }
    }
}

void AudioChannelController_Base::SetMuteSFX(bool mute) { MuteAllOf(_audioSourceSFXPool.get(), mute); }

void AudioChannelController_Base::SetMuteMusic(bool mute) { MuteAllOf(_audioSourceMusicPool.get(), mute); }

// --- Volumes -------------------------------------------------------------------------------------

void AudioChannelController_Base::ChangeVolume(Pool* pool, float value, float duration, float ceiling,
                                               float& current) {
    // The value is limited before it is compared. With a ceiling of 0.8 and a current volume of
    // 0.8, a request for 1 becomes 0.8 and returns without starting a fade.
    value = std::clamp(value, 0.0f, ceiling);
    if (value == current) {
        return;
    }
    // Stored before the pool check and before the fades end, so a clip started during the fade
    // already uses the new volume.
    current = value;
    if (pool == nullptr) {
        return;
    }
    // Idle players are inactive: their fades end at once, and a player taken later starts at
    // the current volume anyway.
    for (AudioSource_Base* player : pool->GetAllItems()) {
        if (!player->isFadeReturning()) {
            // The fades are started and not awaited, so the call returns while they run. A
            // negative duration is treated as 0.
            player->DoFadeVol(value, std::max(duration, 0.0f), false, {}).Forget("AudioSource_Base.DoFadeVol");
        }
    }
}

void AudioChannelController_Base::SetVolumeSFX(float value, float duration) {
    ChangeVolume(_audioSourceSFXPool.get(), value, duration, _defaultVolumeSFX, _curVolumeSFX);
}

void AudioChannelController_Base::SetVolumeMusic(float value, float duration) {
    ChangeVolume(_audioSourceMusicPool.get(), value, duration, _defaultVolumeMusic, _curVolumeMusic);
}

// --- Playing -------------------------------------------------------------------------------------

bool AudioChannelController_Base::CanPlay(const Platform::AudioClipPtr& clip) const {
    // Checked before Take in the play methods, so a refused clip leaves the pools untouched.
    return _isInitialized && clip != nullptr;
}

AudioSource_Base* AudioChannelController_Base::Take(Kind kind, bool applyMute) {
    Pool* pool = kind == Kind::SFX ? _audioSourceSFXPool.get() : _audioSourceMusicPool.get();
    AudioSource_Base* player = pool != nullptr ? pool->Provide() : nullptr;
    if (player == nullptr) {
        return nullptr;
    }
    // The rule is applied before the player is activated and given a clip, so a muted channel does
    // not let the start of a sound through.
    if (applyMute) {
        ApplyMuteRule(*player, kind);
    }
    player->GetGameObject().SetActive(true);
    return player;
}

AudioSource_Base* AudioChannelController_Base::PlaySFX(const Entry& entry) {
    return entry ? PlaySFX(entry->audioClip()) : nullptr;
}

AudioSource_Base* AudioChannelController_Base::PlaySFX(const Platform::AudioClipPtr& clip) {
    // A refused clip and a pool that provides no player both end as a null result, so callers must
    // check it before using the player.
    AudioSource_Base* player = CanPlay(clip) ? Take(Kind::SFX, true) : nullptr;
    if (player != nullptr) {
        player->DoPlayOneShot(clip, _curVolumeSFX);
    }
    return player;
}

AudioSource_Base* AudioChannelController_Base::PlayMusic(const Entry& entry, bool isLoop, float audioTime) {
    return entry ? PlayMusic(entry->audioClip(), isLoop, audioTime) : nullptr;
}

AudioSource_Base* AudioChannelController_Base::PlayMusic(const Platform::AudioClipPtr& clip, bool isLoop,
                                                         float audioTime) {
    // Unlike the fading versions, this one applies the mute rule as it takes the player, and
    // starts directly at the current volume.
    AudioSource_Base* player = CanPlay(clip) ? Take(Kind::Music, true) : nullptr;
    if (player != nullptr) {
        player->DoPlay(clip, isLoop, _curVolumeMusic, audioTime);
    }
    return player;
}

AudioSource_Base* AudioChannelController_Base::PlayMusic(const Entry& entry, bool isLoop, float startVolume,
                                                         float duration, float audioTime, Callback onDone) {
    return entry ? PlayMusic(entry->audioClip(), isLoop, startVolume, duration, audioTime, std::move(onDone))
                 : nullptr;
}

AudioSource_Base* AudioChannelController_Base::PlayMusic(const Platform::AudioClipPtr& clip, bool isLoop,
                                                         float startVolume, float duration, float audioTime,
                                                         Callback onDone) {
    // Passes the current volume as the end of the fade, read now; it is a fixed target for this
    // play.
    return PlayMusic(clip, isLoop, startVolume, _curVolumeMusic, duration, audioTime, std::move(onDone));
}

AudioSource_Base* AudioChannelController_Base::PlayMusic(const Entry& entry, bool isLoop, float startVolume,
                                                         float endVolume, float duration, float audioTime,
                                                         Callback onDone) {
    return entry ? PlayMusic(entry->audioClip(), isLoop, startVolume, endVolume, duration, audioTime,
                             std::move(onDone))
                 : nullptr;
}

AudioSource_Base* AudioChannelController_Base::PlayMusic(const Platform::AudioClipPtr& clip, bool isLoop,
                                                         float startVolume, float endVolume, float duration,
                                                         float audioTime, Callback onDone) {
    // Takes the player without the mute rule, so it keeps the mute state it had in the pool. The
    // end volume is capped at the current music volume, so 0.9 with a current volume of 0.6 fades
    // to 0.6, while startVolume is passed on as given.
    AudioSource_Base* player = CanPlay(clip) ? Take(Kind::Music, false) : nullptr;
    if (player != nullptr) {
        player
            ->DoPlay(clip, isLoop, startVolume, std::clamp(endVolume, 0.0f, _curVolumeMusic), duration, audioTime,
                     std::move(onDone))
            .Forget("AudioSource_Base.DoPlay");
    }
    return player;
}

// --- Stopping ------------------------------------------------------------------------------------

void AudioChannelController_Base::StopAllOf(Pool* pool) {
    if (pool == nullptr) {
        return;
    }
    // A snapshot: each return changes the in-use list.
    for (AudioSource_Base* player : pool->GetItemsInUsing()) {
        // Collecting hands the player back to its pool, which also cuts short a fade that is still
        // running on it.
        player->DoCollect();
    }
}

void AudioChannelController_Base::StopAllSFXs() { StopAllOf(_audioSourceSFXPool.get()); }

void AudioChannelController_Base::StopAllMusic() { StopAllOf(_audioSourceMusicPool.get()); }

void AudioChannelController_Base::StopAll() {
    StopAllSFXs();
    StopAllMusic();
}

// The list is taken by value because the coroutine outlives the call and the pools may change
// while it is suspended. With an empty list it ends without calling onDone.
Platform::Task<void> AudioChannelController_Base::FadeOutAndStop(std::vector<AudioSource_Base*> players,
                                                                 float duration, Callback onDone) {
    std::vector<Platform::Task<void>> fades;
    fades.reserve(players.size());
    for (AudioSource_Base* player : players) {
        // All fades are created before the first is awaited, so they can overlap. Awaiting inside
        // this loop would make three players with a 2 second fade take 6 seconds. Each fade gets
        // its own copy of onDone.
        fades.push_back(player->DoFadeVol(0, duration, true, onDone));
    }
    // A fade cut short by its player's return (a stop, a newer fade-out) counts as ended.
    for (Platform::Task<void>& fade : fades) {
        co_await fade.Settled();
    }
}

// The players in use are listed at the call itself, so music started afterwards is not part of
// this fade-out and keeps playing.
Platform::Task<void> AudioChannelController_Base::FadeOutAndStopAllMusic(float duration, Callback onDone) {
    std::vector<AudioSource_Base*> players =
        _audioSourceMusicPool ? _audioSourceMusicPool->GetItemsInUsing() : std::vector<AudioSource_Base*>{};
    return FadeOutAndStop(std::move(players), duration, std::move(onDone));
}

Platform::Task<void> AudioChannelController_Base::FadeOutAndStopAllSFXs(float duration, Callback onDone) {
    std::vector<AudioSource_Base*> players =
        _audioSourceSFXPool ? _audioSourceSFXPool->GetAllItems() : std::vector<AudioSource_Base*>{};
    return FadeOutAndStop(std::move(players), duration, std::move(onDone));
}

// Both fade-outs are created before either is awaited, and Settled lets the wait go on even when
// one was cut short. onDone therefore runs once after both, also when nothing was playing.
Platform::Task<void> AudioChannelController_Base::FadeOutAndStopAll(float duration, Callback onDone) {
    Platform::Task<void> sfx = FadeOutAndStopAllSFXs(duration, {});
    Platform::Task<void> music = FadeOutAndStopAllMusic(duration, {});
    co_await sfx.Settled();
    co_await music.Settled();
    if (onDone) {
        onDone();
    }
}

// Uses no state of the channel; the wait is tied to the caller's token, not to the channel's
// object. An empty callback is allowed and makes this a plain delay.
Platform::Task<void> AudioChannelController_Base::DelayDo(Platform::CancellationToken token, float delaySeconds,
                                                          Callback onDelayDone) {
    co_await Platform::Tasks::Delay(delaySeconds, token);
    if (onDelayDone) {
        onDelayDone();
    }
}

} // namespace Tovrik::AudioManager
