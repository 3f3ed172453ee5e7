#pragma once

#include <functional>
#include <memory>

#include "foundation/pool/IItemPoolable.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace Tovrik::AudioManager {

// One pooled sound player: a scene object wrapping one engine audio source. A channel takes it
// from its pool for a play; it goes back by itself when its clip has ended (one-shots and
// non-looping music) or its returning fade is done, or when the channel stops it. At most one
// volume fade and one delayed return are pending; a newer one cancels the older, and going back
// to the pool cancels both.
class AudioSource_Base : public Platform::CloneableComponent<AudioSource_Base>,
                         public Tovrik::Pooling::IItemPoolable<AudioSource_Base> {
public:
    AudioSource_Base() = default;
    // A copy (the pool's) wraps the copy's own source and has nothing pending.
    AudioSource_Base(const AudioSource_Base& other);
    ~AudioSource_Base() override;

    Platform::AudioSource* audioSource() const { return _audioSource.Get(); }
    void SetAudioSource(Platform::AudioSource* source) { _audioSource = Platform::Ref<Platform::AudioSource>(source); }
    bool isPlaying() const;
    // The running fade returns this player to its pool when it ends.
    bool isFadeReturning() const { return _isFadeReturning; }

    // Plays the clip once at volume; back to the pool after the clip's length.
    void DoPlayOneShot(const Platform::AudioClipPtr& clip, float volume);
    // Plays the clip from audioTime (kept within the clip, silently) at volume; a non-looping
    // clip returns the player after the rest of the clip.
    void DoPlay(const Platform::AudioClipPtr& clip, bool isLoop, float volume, float audioTime);
    // Plays the clip from audioTime at startVolume and fades to endVolume over duration; a
    // non-looping clip returns the player when the fade ends. A position outside the clip is
    // logged and kept within it.
    Platform::Task<void> DoPlay(Platform::AudioClipPtr clip, bool isLoop, float startVolume, float endVolume,
                                float duration, float audioTime, std::function<void()> onDone);
    // Fades the volume to tarVol (kept within 0 and 1) over duration seconds of game time, then
    // returns the player when collectOnDone and calls onDone. An idle (inactive) player only
    // calls onDone. A fade cancelled by a newer one or by the return stops where it stands, with
    // neither the return nor onDone.
    Platform::Task<void> DoFadeVol(float tarVol, float duration, bool collectOnDone, std::function<void()> onDone);
    // Returns the player after delaySeconds of game time (whole milliseconds).
    Platform::Task<void> DoDelayCollect(float delaySeconds);
    // Stops the source, clears its clip and returns the player to its pool.
    void DoCollect();

    void OnPoolPreCollectedThis() override;
    void RemapReferences(const Platform::ObjectRemap& remap) override;

private:
    // A fresh cancellation source for a new fade or delayed return, cancelled with this object.
    std::shared_ptr<Platform::CancellationTokenSource> NewCancellation();
    static void Cancel(std::shared_ptr<Platform::CancellationTokenSource>& source);

    Platform::Ref<Platform::AudioSource> _audioSource;
    std::shared_ptr<Platform::CancellationTokenSource> _ctsFade;
    std::shared_ptr<Platform::CancellationTokenSource> _ctsCollect;
    bool _isFadeReturning = false;
};

} // namespace Tovrik::AudioManager
