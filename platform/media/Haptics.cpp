/*
 * Records haptic requests while support is on, and creates a NullHaptics on demand so that Current
 * has an engine to return.
 */
#include "platform/media/Haptics.h"

namespace Platform {

void NullHaptics::Play(HapticType type) {
    if (_supported) {
        _played.push_back(type);
    }
}

IHaptics& Haptics::Current() {
    if (!_current) {
        _current = std::make_shared<NullHaptics>();
    }
    return *_current;
}

void Haptics::SetCurrent(std::shared_ptr<IHaptics> haptics) {
    _current = haptics ? std::move(haptics) : std::make_shared<NullHaptics>();
}

} // namespace Platform
