/*
 * Ties the framework's three audio flags to the player's save record. DoInit runs the base
 * start-up, which calls back into DoInitAudioSettingsData here; the stored values then go through
 * the same setters as any later change. Without a save record the setters still log and pass the
 * flag on, but nothing is stored.
 */
#include "audio/AudioManager.h"

#include <string>

#include "foundation/storage/UserData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"

namespace Pennfold::AudioManager {

AudioSettingsData* AudioManager::audioSettingsData() const {
    return _userData ? &_userData->audioSettingsData() : nullptr;
}

Platform::Task<void> AudioManager::DoInit() {
    // Set before the base start-up runs, so instance() already gives this manager while the
    // channels are starting.
    _instance = Platform::Ref<AudioManager>(this);
    co_await AudioManager_Base::DoInit();
}

Platform::Task<void> AudioManager::DoInitAudioSettingsData() {
    // A manager without a record keeps the flags as the runtime data holds them.
    if (const AudioSettingsData* stored = audioSettingsData()) {
        // A copy, because each setter below writes to the very section stored points at and saves
        // the record in the middle of the restore.
        const AudioSettingsData saved = *stored;
        SetIsMute(saved.isMute());
        SetIsMusicOn(saved.isMusic());
        SetIsSFXOn(saved.isSfx());
    }
    co_await Platform::Tasks::EndOfFrame(Platform::CancellationToken::FromObject(GetGameObject()));
}

void AudioManager::LogChange(const char* operation, bool value) const {
    Platform::Log::Info(GetGameObject().Name() + "|" + operation + "|value: " + (value ? "True" : "False"));
}

void AudioManager::Store(void (AudioSettingsData::*store)(bool), bool value) {
    if (AudioSettingsData* stored = audioSettingsData()) {
        (stored->*store)(value);
        DoSave();
    }
}

// Each: logged, then the base setter (the flag's event fires only on a change), then stored and
// saved, changed or not.
void AudioManager::SetIsMute(bool value) {
    LogChange("SetIsMute", value);
    AudioManager_Base::SetIsMute(value);
    Store(&AudioSettingsData::SetIsMute, value);
}

void AudioManager::SetIsMusicOn(bool value) {
    LogChange("SetIsMusicOn", value);
    AudioManager_Base::SetIsMusicOn(value);
    Store(&AudioSettingsData::SetIsMusic, value);
}

void AudioManager::SetIsSFXOn(bool value) {
    LogChange("SetIsSFXOn", value);
    AudioManager_Base::SetIsSFXOn(value);
    Store(&AudioSettingsData::SetIsSfx, value);
}

void AudioManager::DoSave() {
    if (_userData) {
        _userData->SelfSave();
    }
}

} // namespace Pennfold::AudioManager
