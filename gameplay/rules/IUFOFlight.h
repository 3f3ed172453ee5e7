#pragma once

#include <functional>

namespace Pennfold::Gameplay {

class MapItemBase;

// The UFO as the rules use it: a flight to one target that calls back when the target has been
// abducted (the rules then take it off the board) and ends a little later.
class IUFOFlight {
public:
    virtual ~IUFOFlight() = default;
    virtual bool isUFOing() const = 0;
    // Starts a flight to the target; onDone runs once, during the flight.
    virtual void DoUFO(MapItemBase* mapItemBase, std::function<void()> onDone) = 0;
    // Back to the resting place. The UFO controller also stops a running flight without its
    // callback; the rules do not count on it, as their callback checks the board it began on.
    virtual void Reset() = 0;
};

} // namespace Pennfold::Gameplay
