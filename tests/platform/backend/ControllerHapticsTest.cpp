/*
 * Checks controller rumble through SDL itself, with a virtual joystick in place of hardware. A
 * pulse goes from Play through SDL to the pad's rumble callback, which appends it to a list the
 * test reads afterwards. Strengths are compared with what PulseOf gives; durations are compared
 * between pulses, since the callback receives none.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backend/desktop/ControllerHaptics.h"

using namespace Platform;

namespace {

// What a controller was asked to rumble with.
struct Rumble {
    std::uint16_t low;
    std::uint16_t high;
};

// SDL hands back the userdata pointer from the description, here the pad's own list; returning 0
// reports success.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<std::vector<Rumble>*>(userdata)->push_back({low, high});
    return 0;
}

// A controller SDL sees as plugged in, whose rumble motors are a list.
class VirtualController {
public:
    explicit VirtualController(bool canRumble) {
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        // SDL keeps this address while the pad is attached, so the object must stay where it is;
        // that is why copying is deleted below.
        desc.userdata = &rumbles;
        desc.Rumble = canRumble ? &RecordRumble : nullptr;
        index = SDL_JoystickAttachVirtualEx(&desc);
    }
    // The index stays negative when attaching failed, and then there is nothing to detach.
    // Detaching comes first because it needs the joystick subsystem still running.
    ~VirtualController() {
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    int index = -1;
    std::vector<Rumble> rumbles;
};

TEST(ControllerHaptics, WithoutAControllerThatRumblesHapticsAreNotSupported) {
    {
        ControllerHaptics haptics;
        EXPECT_FALSE(haptics.IsSupported());
        haptics.Play(HapticType::HeavyImpact); // nothing to rumble, nothing breaks
    }
    VirtualController silent(false);
    ASSERT_GE(silent.index, 0) << SDL_GetError();
    // Shows that SDL does see a controller, so the missing support below comes from the missing
    // rumble callback.
    ASSERT_TRUE(SDL_IsGameController(silent.index));
    ControllerHaptics haptics;
    EXPECT_FALSE(haptics.IsSupported());
}

TEST(ControllerHaptics, TheImpactsRumbleAConnectedControllerHarderAndLonger) {
    ControllerHaptics haptics;
    VirtualController pad(true);
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    // Plugged in after the haptics started: found at the next request.
    ASSERT_TRUE(haptics.IsSupported());
    for (HapticType type : {HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact}) {
        haptics.Play(type);
    }
    ASSERT_EQ(pad.rumbles.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The cast relies on the values 0, 1 and 2 being light, medium and heavy, the order played
        // above.
        const auto type = static_cast<HapticType>(i);
        EXPECT_EQ(pad.rumbles[i].low, ControllerHaptics::PulseOf(type).lowFrequency);
        EXPECT_EQ(pad.rumbles[i].high, ControllerHaptics::PulseOf(type).highFrequency);
    }
    const auto light = ControllerHaptics::PulseOf(HapticType::LightImpact);
    const auto medium = ControllerHaptics::PulseOf(HapticType::MediumImpact);
    const auto heavy = ControllerHaptics::PulseOf(HapticType::HeavyImpact);
    EXPECT_LT(light.milliseconds, medium.milliseconds);
    EXPECT_LT(medium.milliseconds, heavy.milliseconds);
    EXPECT_LT(light.highFrequency, medium.highFrequency);
    EXPECT_LT(medium.highFrequency, heavy.highFrequency);
}

} // namespace
