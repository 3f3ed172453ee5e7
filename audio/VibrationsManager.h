#pragma once

#include <memory>

#include "audio/VibrationsRuntimeData.h"
#include "foundation/services/GameServicesBase.h"
#include "platform/sdk/haptics/Haptics.h"

namespace Pennfold {
class UserData;
}

namespace Pennfold::ModuleVibrations {

// The haptics service: at start-up it registers itself in the runtime data and restores the
// player's saved on/off choice; afterwards it plays the impacts gameplay asks for through the
// haptics kit while the switch is on, and changes (and saves) the switch for the settings screen.
class VibrationsManager : public Tovrik::GameInitializer::GameServicesBase {
public:
    static constexpr const char* NotSupportedLine = "[VibrationsManager]DoHaptic|haptics are not supported on this device";

    float GetProgress() const override { return _curInitProgress; }

    // Scene settings.
    void SetVibrationsRuntimeData(std::shared_ptr<VibrationsRuntimeData> value) {
        _vibrationsRuntimeData = std::move(value);
    }
    void SetUserData(std::shared_ptr<Pennfold::UserData> value) { _userData = std::move(value); }
    const std::shared_ptr<VibrationsRuntimeData>& vibrationsRuntimeData() const { return _vibrationsRuntimeData; }

    // The player's switch: nothing when it is already in force; otherwise changed in the runtime
    // data, stored in the save record and saved.
    void SetIsVibrationsActive(bool value);
    // One haptic of the type while the switch is on; on a device without haptics an error line.
    void DoHaptic(Platform::HapticType hapticType);

protected:
    // Registers this service, restores the saved switch (nothing is saved here), then waits for
    // the end of the frame.
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;

private:
    bool isVibrationsActive() const { return _vibrationsRuntimeData && _vibrationsRuntimeData->isVibrationsActive(); }

    std::shared_ptr<VibrationsRuntimeData> _vibrationsRuntimeData;
    std::shared_ptr<Pennfold::UserData> _userData;
    float _curInitProgress = 0;
};

} // namespace Pennfold::ModuleVibrations
