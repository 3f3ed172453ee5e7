/*
 * Keeps a source's playback state and the static list of enabled sources that is handed to the
 * mixer. Enabling a source lists it and installs the frame handler. Play and PlayOneShot do
 * nothing unless the source is enabled; Advance then moves the clip and the one-shots on, with one
 * pause flag shared by both.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioListener.h"
#include "platform/media/AudioSystem.h"

namespace Platform {

AudioSource::AudioSource(const AudioSource& other)
    : CloneableComponent<AudioSource>(other), _clip(other._clip), _volume(other._volume), _loop(other._loop),
      _mute(other._mute) {}

// The list holds raw pointers, so a source must leave it before its memory goes, even if OnDisable
// did not run.
AudioSource::~AudioSource() { Unlist(); }

void AudioSource::OnEnable() {
    AudioSystem::Install();
    if (std::find(_enabledSources.begin(), _enabledSources.end(), this) == _enabledSources.end()) {
        _enabledSources.push_back(this);
    }
}

void AudioSource::OnDisable() {
    Stop();
    Unlist();
}

void AudioSource::Unlist() { std::erase(_enabledSources, this); }

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == _clip) {
        return;
    }
    _clip = std::move(clip);
    _clipPlaying = false;
    _time = 0;
    // One-shots share the pause flag, so it stays set while any of them is held.
    if (_oneShots.empty()) {
        _paused = false;
    }
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetTime(double seconds) {
    double length = _clip ? _clip->Length() : 0.0;
    _time = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, length);
}

void AudioSource::Play() {
    if (!_clip || !IsActiveAndEnabled()) {
        return;
    }
    _clipPlaying = true;
    _paused = false;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    _oneShots.push_back({std::move(clip), std::max(volumeScale, 0.0f), 0.0});
}

void AudioSource::Stop() {
    _clipPlaying = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (_clipPlaying || !_oneShots.empty()) {
        _paused = true;
    }
}

void AudioSource::UnPause() { _paused = false; }

float AudioSource::EffectiveVolume() const { return _mute ? 0.0f : _volume * AudioListener::Volume(); }

void AudioSource::Advance(double seconds) {
    // The negated test also turns away NaN, which would stick in the positions once added.
    if (_paused || !(seconds > 0)) {
        return;
    }
    if (_clipPlaying) {
        double length = _clip ? _clip->Length() : 0.0;
        _time += seconds;
        if (_time >= length) {
            if (_loop && length > 0) {
                // The remainder copes with steps longer than the clip: with length 2, time 1.5
                // plus a step of 3 gives 4.5, which wraps to 0.5.
                _time = std::fmod(_time, length);
            } else {
                _clipPlaying = false;
                _time = 0;
            }
        }
    }
    for (AudioOneShot& shot : _oneShots) {
        shot.position += seconds;
    }
    std::erase_if(_oneShots, [](const AudioOneShot& shot) { return shot.position >= shot.clip->Length(); });
}

} // namespace Platform
