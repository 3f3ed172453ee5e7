/*
 * Drives one engine audio source through a play, an optional volume fade and the return to the
 * pool. The plays set up the source and then start either a delayed return or a fade, and both of
 * these end in DoCollect. Each pending wait holds its own cancellation source, kept in a member so
 * that a newer wait or the return to the pool can end it. A finished wait clears that member only
 * if it still holds its own source.
 */
#include "audio/AudioSource_Base.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/Tasks.h"
#include "platform/core/Time.h"
#include "platform/io/Culture.h"
#include "platform/io/NumberFormat.h"

namespace Tovrik::AudioManager {
namespace {

// The invariant culture keeps the decimal point the same in logs on every machine.
std::string Number(float value) { return Platform::NumberFormat::ToText(value, Platform::Culture::Invariant()); }

} // namespace

// The pending waits and the fade flag are left at their defaults. The copied reference still names
// the original's source until RemapReferences points it at the copy's own.
AudioSource_Base::AudioSource_Base(const AudioSource_Base& other)
    : CloneableComponent<AudioSource_Base>(other), IItemPoolable<AudioSource_Base>(),
      _audioSource(other._audioSource) {}

AudioSource_Base::~AudioSource_Base() {
    Cancel(_ctsFade);
    Cancel(_ctsCollect);
}

void AudioSource_Base::RemapReferences(const Platform::ObjectRemap& remap) { remap.Apply(_audioSource); }

bool AudioSource_Base::isPlaying() const {
    const Platform::AudioSource* source = _audioSource.Get();
    return source != nullptr && source->IsPlaying();
}

// Linked to the game object's token, so destroying the object ends the wait even if nobody calls
// Cancel.
std::shared_ptr<Platform::CancellationTokenSource> AudioSource_Base::NewCancellation() {
    return std::make_shared<Platform::CancellationTokenSource>(
        Platform::CancellationTokenSource::CreateLinked({Platform::CancellationToken::FromObject(GetGameObject())}));
}

void AudioSource_Base::Cancel(std::shared_ptr<Platform::CancellationTokenSource>& source) {
    if (source) {
        source->Cancel();
        source.reset();
    }
}

// Without this, a delayed return left over from the last play could fire during the next one and
// cut it short.
void AudioSource_Base::OnPoolPreCollectedThis() {
    Cancel(_ctsFade);
    Cancel(_ctsCollect);
    _isFadeReturning = false;
}

void AudioSource_Base::DoPlayOneShot(const Platform::AudioClipPtr& clip, float volume) {
    Platform::AudioSource* source = _audioSource.Get();
    if (source == nullptr || !clip) {
        return;
    }
    source->SetVolume(volume);
    source->PlayOneShot(clip);
    DoDelayCollect(static_cast<float>(clip->Length())).Forget("AudioSource_Base.DoDelayCollect");
}

void AudioSource_Base::DoPlay(const Platform::AudioClipPtr& clip, bool isLoop, float volume, float audioTime) {
    Platform::AudioSource* source = _audioSource.Get();
    if (source == nullptr || !clip) {
        return;
    }
    const float length = static_cast<float>(clip->Length());
    audioTime = std::clamp(audioTime, 0.0f, length);
    source->SetClip(clip);
    source->SetTime(audioTime);
    source->SetLoop(isLoop);
    source->SetVolume(volume);
    source->Play();
    if (!isLoop) {
        // Counts from the start position: a 10 second clip started at 4 goes back after 6 seconds.
        DoDelayCollect(length - audioTime).Forget("AudioSource_Base.DoDelayCollect");
    }
}

// The clip and callback are taken by value because the coroutine can outlive the caller's
// arguments. With no source or clip it ends without calling onDone.
Platform::Task<void> AudioSource_Base::DoPlay(Platform::AudioClipPtr clip, bool isLoop, float startVolume,
                                              float endVolume, float duration, float audioTime,
                                              std::function<void()> onDone) {
    Platform::AudioSource* source = _audioSource.Get();
    if (source == nullptr || !clip) {
        co_return;
    }
    const float length = static_cast<float>(clip->Length());
    if (audioTime < 0 || audioTime > length) {
        Platform::Log::Error(GetGameObject().Name() + "|DoPlay|audioTime < 0f || audioTime > audioClip.length: " +
                             Number(audioTime) + "/" + Number(length));
        audioTime = std::clamp(audioTime, 0.0f, length);
    }
    source->SetClip(clip);
    source->SetTime(audioTime);
    source->SetLoop(isLoop);
    source->SetVolume(startVolume);
    source->Play();
    // No DoDelayCollect is started here; for a non-looping clip the fade itself carries the
    // return.
    co_await DoFadeVol(endVolume, duration, !isLoop, std::move(onDone));
}

Platform::Task<void> AudioSource_Base::DoFadeVol(float tarVol, float duration, bool collectOnDone,
                                                 std::function<void()> onDone) {
    Cancel(_ctsFade);
    _isFadeReturning = false;
    Platform::AudioSource* source = _audioSource.Get();
    if (!GetGameObject().ActiveInHierarchy() || source == nullptr) {
        if (onDone) {
            onDone();
        }
        co_return;
    }
    std::shared_ptr<Platform::CancellationTokenSource> fade = NewCancellation();
    _ctsFade = fade;
    _isFadeReturning = collectOnDone;
    const Platform::CancellationToken token = fade->Token();
    const double seconds = std::max(duration, 0.0f);
    // Clamped before the loop, so the steps and the final SetVolume head for the same target.
    tarVol = std::clamp(tarVol, 0.0f, 1.0f);
    if (seconds > 0) {
        const float start = source->Volume();
        double t = 0;
        // The first pass sets the start volume itself. From 1 to 0 over 2 seconds with frames of
        // 0.5, t runs 0, 0.25, 0.5, 0.75 and the volumes are 1, 0.75, 0.5, 0.25; then t reaches 1
        // and the line after the loop sets exactly 0.
        do {
            source->SetVolume(start + static_cast<float>(std::clamp(t, 0.0, 1.0)) * (tarVol - start));
            co_await Platform::Tasks::EndOfFrame(token);
            // Resumed only while this fade stands: the object, and so its source, are still here.
            t += Platform::Time::DeltaTime() / seconds;
        } while (t < 1);
    }
    source->SetVolume(tarVol);
    // If another fade has taken the member over, its source and its flag must stay.
    if (_ctsFade == fade) {
        _ctsFade.reset();
        _isFadeReturning = false;
    }
    if (collectOnDone) {
        DoCollect();
    }
    // Runs after the return, so with collectOnDone the callback finds the source already stopped
    // and its clip cleared.
    if (onDone) {
        onDone();
    }
}

Platform::Task<void> AudioSource_Base::DoDelayCollect(float delaySeconds) {
    Cancel(_ctsCollect);
    std::shared_ptr<Platform::CancellationTokenSource> pending = NewCancellation();
    _ctsCollect = pending;
    // Rounds down to whole milliseconds: 1.2345 seconds becomes 1234 ms, a wait of 1.234 seconds.
    const double milliseconds = std::floor(static_cast<double>(delaySeconds) * 1000.0);
    co_await Platform::Tasks::Delay(milliseconds / 1000.0, pending->Token());
    if (_ctsCollect == pending) {
        _ctsCollect.reset();
    }
    DoCollect();
}

void AudioSource_Base::DoCollect() {
    if (Platform::AudioSource* source = _audioSource.Get()) {
        source->Stop();
        source->SetClip(nullptr);
    }
    // Comes last because the pool may hand the player out again from here on. A player without
    // this hook is just silenced.
    if (DoPoolCollectThis) {
        DoPoolCollectThis();
    }
}

} // namespace Tovrik::AudioManager
