#pragma once

#include <string>
#include <utility>

#include "platform/media/AudioClip.h"

namespace Tovrik::AudioManager {

// One catalogue entry: the author's name for the sound, its combined id and the clip.
class AudioClipSettings {
public:
    AudioClipSettings() = default;
    AudioClipSettings(std::string audioName, std::string id, Platform::AudioClipPtr audioClip)
        : _audioName(std::move(audioName)), _ID(std::move(id)), _audioClip(std::move(audioClip)) {}

    const std::string& audioName() const { return _audioName; }
    const std::string& ID() const { return _ID; }
    const Platform::AudioClipPtr& audioClip() const { return _audioClip; }
    void SetID(std::string value) { _ID = std::move(value); }

private:
    std::string _audioName;
    std::string _ID;
    Platform::AudioClipPtr _audioClip;
};

} // namespace Tovrik::AudioManager
