#pragma once

#include "platform/io/RecordType.h"

namespace Pennfold::ModuleVibrations {

// The player's haptics switch, the save record's haptics section; on for a new player.
class VibrationsSettingsData {
public:
    bool isVibrationsActive() const { return _isVibrationsActive; }
    void SetIsVibrationsActive(bool value) { _isVibrationsActive = value; }

    bool operator==(const VibrationsSettingsData&) const = default;

private:
    friend const Platform::RecordType<VibrationsSettingsData>& PlatformRecordType(const VibrationsSettingsData*);

    bool _isVibrationsActive = true;
};

PLATFORM_RECORD(VibrationsSettingsData, "Pennfold.ModuleVibrations.VibrationsSettingsData",
                FIELD(_isVibrationsActive))

} // namespace Pennfold::ModuleVibrations
