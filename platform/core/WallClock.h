#pragma once

#include <functional>

namespace Platform {

// Seconds on the machine's monotonic clock, whatever the frames do. Frame time (Time) is what
// the game plays in, and a headless run steps it as fast as it can; waits on the outside world
// (a server asked again, a retry) count this clock instead, so they never speed up with the
// frames. Tests replace its source to move it by hand.
class WallClock {
public:
    static double Seconds();
    // nullptr: back to the machine's clock.
    static void SetSource(std::function<double()> source);
};

} // namespace Platform
