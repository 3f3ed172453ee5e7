#pragma once

#include <memory>

#include "audio/AudioManager_Base.h"
#include "audio/AudioSettingsData.h"
#include "platform/core/Object.h"

namespace Pennfold {
class UserData;
}

namespace Pennfold::AudioManager {

// The game's audio manager: the framework's manager whose three flags are the player's switches,
// kept in the save record's audio section. At start-up it restores them from the record before
// any channel starts; every change (also one to the value already in force) is logged, written
// to the record and saved.
class AudioManager : public Tovrik::AudioManager::AudioManager_Base {
public:
    // The manager that started last; none before.
    static AudioManager* instance() { return _instance.Get(); }

    // Scene setting: the save record.
    void SetUserData(std::shared_ptr<Pennfold::UserData> value) { _userData = std::move(value); }
    // The save record's audio section; none without a record.
    AudioSettingsData* audioSettingsData() const;

    Platform::Task<void> DoInit() override;
    Platform::Task<void> DoInitAudioSettingsData() override;
    void SetIsMute(bool value) override;
    void SetIsMusicOn(bool value) override;
    void SetIsSFXOn(bool value) override;
    void DoSave();

private:
    void LogChange(const char* operation, bool value) const;
    // Writes the value into the record's audio section and saves the record.
    void Store(void (AudioSettingsData::*store)(bool), bool value);

    static inline Platform::Ref<AudioManager> _instance;
    std::shared_ptr<Pennfold::UserData> _userData;
};

} // namespace Pennfold::AudioManager
