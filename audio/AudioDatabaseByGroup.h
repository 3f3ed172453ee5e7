#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioClipSettings.h"

namespace Tovrik::AudioManager {

// One group of catalogue entries, in authoring order (an animal kind's sounds, a music set).
class AudioDatabaseByGroup {
public:
    using Entry = std::shared_ptr<const AudioClipSettings>;

    AudioDatabaseByGroup() = default;
    AudioDatabaseByGroup(std::string groupName, std::vector<Entry> audioClipSettings)
        : _groupName(std::move(groupName)), _audioClipSettings(std::move(audioClipSettings)) {}

    const std::string& groupName() const { return _groupName; }
    const std::vector<Entry>& audioClipSettings() const { return _audioClipSettings; }

private:
    std::string _groupName;
    std::vector<Entry> _audioClipSettings;
};

} // namespace Tovrik::AudioManager
