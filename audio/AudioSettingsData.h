/*
 * Carries the mute, music and effects switches as plain values that can be compared and stored as
 * a record.
 */
#pragma once

#include "platform/io/RecordType.h"

namespace Pennfold::AudioManager {

// The player's three audio switches, the save record's audio section.
class AudioSettingsData {
public:
    bool isMute() const { return _isMute; }
    bool isMusic() const { return _isMusic; }
    bool isSfx() const { return _isSfx; }
    void SetIsMute(bool value) { _isMute = value; }
    void SetIsMusic(bool value) { _isMusic = value; }
    void SetIsSfx(bool value) { _isSfx = value; }

    bool operator==(const AudioSettingsData&) const = default;

private:
    friend const Platform::RecordType<AudioSettingsData>& PlatformRecordType(const AudioSettingsData*);

    bool _isMute = false;
    bool _isMusic = true;
    bool _isSfx = true;
};

// The fields are listed by hand: a new switch left out here would count in operator== but would
// not be part of the record.
PLATFORM_RECORD(AudioSettingsData, "Pennfold.AudioManager.AudioSettingsData", FIELD(_isMute), FIELD(_isMusic),
                FIELD(_isSfx))

} // namespace Pennfold::AudioManager
