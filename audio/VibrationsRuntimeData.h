#pragma once

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "platform/sdk/haptics/Haptics.h"

namespace Pennfold::ModuleVibrations {

// The shared haptics asset gameplay asks for impacts through. Until the haptics service
// registers itself here, a request does nothing.
class VibrationsRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    void DoHaptic(Platform::HapticType /*hapticType*/) {}
};

} // namespace Pennfold::ModuleVibrations
