#pragma once

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/sdk/haptics/Haptics.h"

namespace Pennfold::ModuleVibrations {

class VibrationsManager;

// The shared haptics asset: the registered haptics service and the switch in force. Gameplay
// asks for impacts here; the settings screen shows the switch from here.
class VibrationsRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    static constexpr const char* ManagerNotValidLine = "[RuntimeData]SetIsVibrationsActive|manager NOT VALID";
    static constexpr const char* NoManagerLine = "[VibrationsRuntimeData]DoHaptic|no VibrationsManager registered";

    // None until the service has started.
    VibrationsManager* curVibrationsManager() const { return _curVibrationsManager.Get(); }
    Platform::Event<VibrationsManager*> OnCurVibrationsManagerChanged;
    // Stores and raises, every time.
    void SetCurVibrationsManager(VibrationsManager* value);

    // True until the service restores the saved choice.
    bool isVibrationsActive() const { return _isVibrationsActive; }
    Platform::Event<bool> OnIsVibrationsActiveChanged;
    // Taken from the registered manager only (anything else is refused with an error line);
    // raised on a change only.
    void SetIsVibrationsActive(VibrationsManager* manager, bool value);

    // The game's way to ask for a haptic: passed to the registered manager; without one, an error
    // line and nothing else.
    void DoHaptic(Platform::HapticType hapticType);

private:
    Platform::Ref<VibrationsManager> _curVibrationsManager;
    bool _isVibrationsActive = true;
};

} // namespace Pennfold::ModuleVibrations
