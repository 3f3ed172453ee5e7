/*
 * Plays haptic effects as controller rumble through SDL. IsSupported() and Play() both ask
 * Controller(), which keeps the open controller while it is attached and otherwise searches again,
 * so a change of controller is noticed at the next call. If SDL's controller support did not
 * start, nothing plays.
 */
#include "platform/backend/desktop/ControllerHaptics.h"

#include <string>

#include "platform/core/Log.h"

namespace Platform {

ControllerHaptics::Pulse ControllerHaptics::PulseOf(HapticType type) {
    switch (type) {
        case HapticType::LightImpact: return {0x3000, 0x6000, 40};
        case HapticType::MediumImpact: return {0x6000, 0x9000, 90};
        case HapticType::HeavyImpact: return {0xC000, 0xFFFF, 160};
    }
    // Reached only by a value outside the enum, which gets no strength and no duration.
    return {0, 0, 0};
}

ControllerHaptics::ControllerHaptics() {
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) {
        Log::Warning(std::string("[Desktop] no game-controller support, haptics off: ") + SDL_GetError());
    }
}

ControllerHaptics::~ControllerHaptics() {
    // The controller is closed before its subsystem quits, and the quit runs only if the matching
    // init succeeded.
    if (_controller != nullptr) {
        SDL_GameControllerClose(_controller);
    }
    if (_started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

SDL_GameController* ControllerHaptics::Controller() const {
    if (!_started) {
        return nullptr;
    }
    // Refreshes SDL's state first, so the attached test does not use old data.
    SDL_GameControllerUpdate();
    if (_controller != nullptr && !SDL_GameControllerGetAttached(_controller)) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    // Stops at the first controller with rumble; others are closed again, so at most one stays
    // open.
    for (int index = 0; _controller == nullptr && index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        SDL_GameController* opened = SDL_GameControllerOpen(index);
        if (opened != nullptr && SDL_GameControllerHasRumble(opened)) {
            _controller = opened;
            Log::Info(std::string("[Desktop] haptics on the rumble of ") +
                      (SDL_GameControllerName(opened) != nullptr ? SDL_GameControllerName(opened) : "a controller"));
        } else if (opened != nullptr) {
            SDL_GameControllerClose(opened);
        }
    }
    return _controller;
}

bool ControllerHaptics::IsSupported() const { return Controller() != nullptr; }

void ControllerHaptics::Play(HapticType type) {
    if (SDL_GameController* controller = Controller()) {
        const Pulse pulse = PulseOf(type);
        SDL_GameControllerRumble(controller, pulse.lowFrequency, pulse.highFrequency, pulse.milliseconds);
    }
}

} // namespace Platform
