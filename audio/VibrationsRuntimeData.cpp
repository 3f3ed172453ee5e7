/*
 * Holds the registered manager and the switch, and raises an event after storing either, so
 * handlers that read back see the new value.
 */
#include "audio/VibrationsRuntimeData.h"

#include "audio/VibrationsManager.h"
#include "platform/core/Log.h"

namespace Pennfold::ModuleVibrations {

void VibrationsRuntimeData::SetCurVibrationsManager(VibrationsManager* value) {
    _curVibrationsManager = Platform::Ref<VibrationsManager>(value);
    OnCurVibrationsManagerChanged.Invoke(value);
}

void VibrationsRuntimeData::SetIsVibrationsActive(VibrationsManager* manager, bool value) {
    // Null is refused on its own because, with no manager registered, curVibrationsManager() is
    // null too and the comparison alone would let it through.
    if (manager == nullptr || manager != curVibrationsManager()) {
        Platform::Log::Error(ManagerNotValidLine);
        return;
    }
    if (value == _isVibrationsActive) {
        return;
    }
    _isVibrationsActive = value;
    OnIsVibrationsActiveChanged.Invoke(value);
}

void VibrationsRuntimeData::DoHaptic(Platform::HapticType hapticType) {
    VibrationsManager* manager = curVibrationsManager();
    if (manager == nullptr) {
        Platform::Log::Error(NoManagerLine);
        return;
    }
    manager->DoHaptic(hapticType);
}

} // namespace Pennfold::ModuleVibrations
