#pragma once

#include <memory>

namespace Platform {

// The haptic patterns of the haptics kit; the game asks for the three impacts.
enum class HapticType { LightImpact, MediumImpact, HeavyImpact };

// The haptics kit: tells whether this device can play haptics and plays one on request.
// Requests are fire-and-forget; nothing comes back.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual bool IsSupported() const = 0;
    // Plays one haptic of type; nothing on a device without support.
    virtual void Play(HapticType type) = 0;
};

// A machine with no haptics at all: never supported, plays nothing.
class NoHaptics : public IHaptics {
public:
    bool IsSupported() const override { return false; }
    void Play(HapticType) override {}
};

// The haptics kit in use: what the backend set, else NoHaptics (headless runs).
class Haptics {
public:
    static IHaptics& Current();
    // None given puts NoHaptics back.
    static void SetCurrent(std::shared_ptr<IHaptics> haptics);

private:
    static inline std::shared_ptr<IHaptics> _current;
};

} // namespace Platform
