#pragma once

#include <memory>
#include <vector>

namespace Platform {

// The haptic patterns the game asks for.
enum class HapticType { LightImpact, MediumImpact, HeavyImpact };

// The device's haptics engine.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual bool IsSupported() const = 0;
    // Plays one haptic of type (nothing on a device without support).
    virtual void Play(HapticType type) = 0;
};

// No device: records each request, supported unless told otherwise (tests read it).
class NullHaptics : public IHaptics {
public:
    bool IsSupported() const override { return _supported; }
    void SetSupported(bool supported) { _supported = supported; }
    void Play(HapticType type) override;
    const std::vector<HapticType>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    bool _supported = true;
    std::vector<HapticType> _played;
};

// The haptics engine in use; a NullHaptics until a backend sets one.
class Haptics {
public:
    static IHaptics& Current();
    // None given puts a fresh NullHaptics in place.
    static void SetCurrent(std::shared_ptr<IHaptics> haptics);

private:
    static inline std::shared_ptr<IHaptics> _current;
};

} // namespace Platform
