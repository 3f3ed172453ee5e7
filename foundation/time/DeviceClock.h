#pragma once

#include <cstdint>
#include <functional>

#include "platform/io/DateTime.h"

// The device's wall clock as the time code reads it. Tests replace its source to stand for a
// device whose clock was changed; by default it is the platform clock.
class DeviceClock {
public:
    static std::int64_t NowUnixMilliseconds();
    static Platform::DateTime UtcNow();
    static Platform::DateTime LocalNow();

    // nullptr: back to the platform clock.
    static void SetSource(std::function<std::int64_t()> source);
};
