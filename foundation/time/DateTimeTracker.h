#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/core/CancellationToken.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/io/DateTime.h"

namespace Platform {
class Component;
}

// Watches whether game time lies inside the window start <= now < end and, while tracking,
// reports each change once per frame. Only changes are reported, never the state at the start.
class DateTimeTracker {
public:
    DateTimeTracker(const Platform::DateTime& startDate, const Platform::DateTime& endDate);
    // Each non-empty text is read as "M/d/yyyy" (en-US); a text that does not read leaves that
    // date at the smallest date-time.
    DateTimeTracker(std::string_view startDate, std::string_view endDate);
    // Stops a running loop, so it never reaches a tracker that is gone.
    ~DateTimeTracker();
    DateTimeTracker(const DateTimeTracker&) = delete;
    DateTimeTracker& operator=(const DateTimeTracker&) = delete;

    const Platform::DateTime& startDate() const { return _startDate; }
    const Platform::DateTime& endDate() const { return _endDate; }
    bool isInitialized() const { return _isInitialized; }
    bool isTracking() const { return _isTracking; }

    // The device's local time while the debug switch says to use local time, else game time (UTC).
    Platform::DateTime curGameTimeUTC() const;
    // The end minus now; negative after the end.
    std::chrono::milliseconds timeToEndLeft() const;
    bool IsInRangeDateTime() const;

    // Starts the loop on the runner (not awaited); a previous loop is stopped first. onUpdate, when
    // given, runs once per frame after the check.
    void StartTrackingTime(Platform::Component& runner, std::function<void()> onUpdate = {});
    void StopTracking();

    // The tracker and the new in-window state.
    Platform::Event<DateTimeTracker&, bool> OnInRangeChanged;

private:
    Platform::Routine TrackingLoop(Platform::CancellationToken token, std::function<void()> onUpdate);

    Platform::DateTime _startDate;
    Platform::DateTime _endDate;
    bool _isInitialized = false;
    bool _isTracking = false;
    Platform::CancellationTokenSource _trackingCTS;
    Platform::RoutineHandle _trackingRoutine;
};
