/*
 * Runs a flight as two timed waits in one coroutine, with the callback between them; a new flight
 * or the destructor first cancels the waits still running.
 */
#include "gameplay/rules/TimedUFOFlight.h"

#include <utility>

#include "platform/core/Tasks.h"

namespace Pennfold::Gameplay {

TimedUFOFlight::~TimedUFOFlight() {
    if (_flightCts) {
        _flightCts->Cancel();
        _flightCts->Dispose();
    }
}

void TimedUFOFlight::DoUFO(MapItemBase* /*mapItemBase*/, std::function<void()> onDone) {
    if (_flightCts) {
        _flightCts->Cancel();
        _flightCts->Dispose();
    }
    _flightCts.emplace();
    _isUFOing = true;
    Fly(std::move(onDone), _flightCts->Token()).Forget("TimedUFOFlight.DoUFO");
}

Platform::Task<void> TimedUFOFlight::Fly(std::function<void()> onDone, Platform::CancellationToken token) {
    // With the default times the callback comes after 2 * 0.5 + 3 * 0.4 = 2.2 s, and the flight
    // ends 0.75 s later.
    co_await Platform::Tasks::Delay(CallbackDelay(), token);
    if (onDone) {
        onDone();
    }
    co_await Platform::Tasks::Delay(FlightDuration() - CallbackDelay(), token);
    _isUFOing = false;
}

} // namespace Pennfold::Gameplay
