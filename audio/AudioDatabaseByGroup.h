#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioClipSettings.h"

namespace Tovrik::AudioManager {

// One group of catalogue entries, in authoring order (an animal kind's sounds, a music set).
// Gameplay holds some groups directly: each animal its kind's, the level its music.
class AudioDatabaseByGroup {
public:
    using Entry = std::shared_ptr<const AudioClipSettings>;

    AudioDatabaseByGroup() = default;
    AudioDatabaseByGroup(std::string groupName, std::vector<Entry> audioClipSettings)
        : _groupName(std::move(groupName)), _audioClipSettings(std::move(audioClipSettings)) {}

    const std::string& groupName() const { return _groupName; }
    const std::vector<Entry>& audioClipSettings() const { return _audioClipSettings; }

    // The id an entry of this group is authored with: the group's name in capitals, "_", the
    // entry's name as typed ("GamePlay_General" and "KeyTap" make "GAMEPLAY_GENERAL_KeyTap").
    std::string GetCombinedID(const AudioClipSettings& entry) const;

private:
    std::string _groupName;
    std::vector<Entry> _audioClipSettings;
};

} // namespace Tovrik::AudioManager
