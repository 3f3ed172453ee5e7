#pragma once

#include <vector>

#include "platform/sdk/haptics/Haptics.h"

namespace Platform {

// The haptics kit for tests: supported unless told otherwise, and records every haptic it
// played (none while unsupported, as a device without haptics plays none).
class FakeHaptics : public IHaptics {
public:
    bool IsSupported() const override { return _supported; }
    void SetSupported(bool supported) { _supported = supported; }
    void Play(HapticType type) override {
        if (_supported) {
            _played.push_back(type);
        }
    }
    const std::vector<HapticType>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    bool _supported = true;
    std::vector<HapticType> _played;
};

} // namespace Platform
