/*
 * Keeps the shared haptics kit, putting NoHaptics in whenever none is set, so Current always has
 * an object to return.
 */
#include "platform/sdk/haptics/Haptics.h"

namespace Platform {

IHaptics& Haptics::Current() {
    if (!_current) {
        _current = std::make_shared<NoHaptics>();
    }
    return *_current;
}

void Haptics::SetCurrent(std::shared_ptr<IHaptics> haptics) {
    _current = haptics ? std::move(haptics) : std::make_shared<NoHaptics>();
}

} // namespace Platform
