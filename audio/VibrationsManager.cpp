/*
 * Keeps the haptics switch in step between the runtime data, which is read before each haptic, and
 * the save record. TaskInit copies the saved value into the runtime data; SetIsVibrationsActive
 * writes a new one to both.
 */
#include "audio/VibrationsManager.h"

#include "foundation/storage/UserData.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"

namespace Pennfold::ModuleVibrations {

Platform::Task<void> VibrationsManager::TaskInit(Platform::CancellationToken cancelToken) {
    if (_vibrationsRuntimeData) {
        // Registration has to come first: the runtime data refuses a switch value from a manager
        // it does not hold.
        _vibrationsRuntimeData->SetCurVibrationsManager(this);
        if (_userData) {
            _vibrationsRuntimeData->SetIsVibrationsActive(this,
                                                          _userData->vibrationsSettingsData().isVibrationsActive());
        }
    } else {
        Platform::Log::Error("[VibrationsManager] TaskInit | no VibrationsRuntimeData; no haptics");
    }
    _curInitProgress = 1;
    co_await Platform::Tasks::EndOfFrame(std::move(cancelToken));
}

void VibrationsManager::SetIsVibrationsActive(bool value) {
    // Without runtime data there is nothing to compare with, so the value still goes to the save
    // record.
    if (_vibrationsRuntimeData && _vibrationsRuntimeData->isVibrationsActive() == value) {
        return;
    }
    if (_vibrationsRuntimeData) {
        _vibrationsRuntimeData->SetIsVibrationsActive(this, value);
    }
    if (_userData) {
        _userData->vibrationsSettingsData().SetIsVibrationsActive(value);
        _userData->SelfSave();
    }
}

void VibrationsManager::DoHaptic(Platform::HapticType hapticType) {
    // Also false without runtime data, so that case ends here with no log line.
    if (!isVibrationsActive()) {
        return;
    }
    Platform::IHaptics& haptics = Platform::Haptics::Current();
    if (!haptics.IsSupported()) {
        Platform::Log::Error(NotSupportedLine);
        return;
    }
    haptics.Play(hapticType);
}

} // namespace Pennfold::ModuleVibrations
