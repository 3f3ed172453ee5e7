#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdk/haptics/Haptics.h"

namespace Platform {

// The desktop's haptics: the rumble of a connected game controller, where SDL reports one that
// can rumble. The impacts are pulses of rising strength and length (light short, heavy long).
// Without such a controller haptics are not supported. A controller plugged in later is found
// at the next request; one pulled out is let go.
class ControllerHaptics : public IHaptics {
public:
    struct Pulse {
        std::uint16_t lowFrequency;
        std::uint16_t highFrequency;
        std::uint32_t milliseconds;
    };
    static Pulse PulseOf(HapticType type);

    // Starts SDL's game-controller support; a failure leaves haptics unsupported (logged).
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    bool IsSupported() const override;
    void Play(HapticType type) override;

private:
    // The controller in use, opened on demand; null when none can rumble.
    SDL_GameController* Controller() const;

    bool _started = false;
    mutable SDL_GameController* _controller = nullptr;
};

} // namespace Platform
