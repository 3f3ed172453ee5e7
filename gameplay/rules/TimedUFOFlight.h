#pragma once

#include <functional>
#include <optional>

#include "gameplay/rules/IUFOFlight.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/Task.h"

namespace Pennfold::Gameplay {

// A UFO without a scene model: the flight is only its timing. It calls back after the flight in
// and the abduction (twice the move-in time and three abduction steps) and ends after the flight
// back (one and a half times the move-out time). The rules use it when no UFO is wired in.
class TimedUFOFlight : public IUFOFlight {
public:
    TimedUFOFlight() = default;
    TimedUFOFlight(double moveInDuration, double ufoDuration, double moveOutDuration)
        : _moveInDuration(moveInDuration), _ufoDuration(ufoDuration), _moveOutDuration(moveOutDuration) {}
    TimedUFOFlight(const TimedUFOFlight&) = delete;
    TimedUFOFlight& operator=(const TimedUFOFlight&) = delete;
    ~TimedUFOFlight() override;

    bool isUFOing() const override { return _isUFOing; }
    void DoUFO(MapItemBase* mapItemBase, std::function<void()> onDone) override;
    void Reset() override {}

    double CallbackDelay() const { return 2 * _moveInDuration + 3 * _ufoDuration; }
    double FlightDuration() const { return CallbackDelay() + 1.5 * _moveOutDuration; }

private:
    Platform::Task<void> Fly(std::function<void()> onDone, Platform::CancellationToken token);

    double _moveInDuration = 0.5;
    double _ufoDuration = 0.4;
    double _moveOutDuration = 0.5;
    bool _isUFOing = false;
    std::optional<Platform::CancellationTokenSource> _flightCts;
};

} // namespace Pennfold::Gameplay
