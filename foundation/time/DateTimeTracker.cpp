/*
 * Decides whether the current time lies in a window that includes its start and excludes its end,
 * and runs a per-frame loop that reports when the answer flips. The constructors set both dates,
 * and each check asks curGameTimeUTC afresh, so a change of clock shows at the next check.
 * Starting and stopping go through the token source and the routine handle. The loop tests its own
 * token after each callback, since a callback may end the tracker it was called from.
 */
#include "foundation/time/DateTimeTracker.h"

#include <string>
#include <utility>

#include "foundation/time/DeviceClock.h"
#include "foundation/time/LocalTimeSwitch.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/io/Culture.h"
#include "platform/io/DateTimeFormat.h"

using Platform::DateTime;

namespace {

// A date is read as midnight, so an end of "3/5/2024" closes the window as March 5 begins. Empty
// or unreadable text gives the smallest date-time: as a start it leaves the window open from the
// beginning, as an end it keeps the window shut.
DateTime ReadDate(std::string_view text, const char* which) {
    if (text.empty()) {
        return {};
    }
    auto parsed = Platform::DateTimeFormat::ParseExact(text, "M/d/yyyy", Platform::Culture::EnglishUnitedStates());
    if (!parsed.ok) {
        return {};
    }
    Platform::Log::Info(std::string("[TourPassConfig] TourPassDateTime | ") + which + ": " +
                        Platform::DateTimeFormat::ToDefaultText(parsed.value, Platform::Culture::Current()));
    return parsed.value;
}

} // namespace

DateTimeTracker::DateTimeTracker(const DateTime& startDate, const DateTime& endDate)
    : _startDate(startDate), _endDate(endDate), _isInitialized(true) {}

DateTimeTracker::DateTimeTracker(std::string_view startDate, std::string_view endDate)
    : _startDate(ReadDate(startDate, "startDate")), _endDate(ReadDate(endDate, "endDate")), _isInitialized(true) {}

DateTimeTracker::~DateTimeTracker() {
    StopTracking();
}

DateTime DateTimeTracker::curGameTimeUTC() const {
    return LocalTimeSwitch::IsOn() ? DeviceClock::LocalNow() : TimeManager::GameTimeUTC();
}

// At 1,500 ms past the end this gives -1500; the value is not held at zero.
std::chrono::milliseconds DateTimeTracker::timeToEndLeft() const {
    return std::chrono::milliseconds(_endDate.ToUnixMilliseconds() - curGameTimeUTC().ToUnixMilliseconds());
}

bool DateTimeTracker::IsInRangeDateTime() const {
    const DateTime now = curGameTimeUTC();
    return _startDate <= now && now < _endDate;
}

void DateTimeTracker::StartTrackingTime(Platform::Component& runner, std::function<void()> onUpdate) {
    _isTracking = true;
    // The old token is cancelled before a new source takes its place, so a former loop holding it
    // ends instead of reporting beside the new one.
    _trackingCTS.Cancel();
    _trackingRoutine.Stop();
    _trackingCTS = Platform::CancellationTokenSource();
    _trackingRoutine = Platform::StartRoutine(runner, TrackingLoop(_trackingCTS.Token(), std::move(onUpdate)));
    if (!_trackingRoutine.IsValid()) {
        _isTracking = false; // the runner could not start it (logged by the engine)
    }
}

void DateTimeTracker::StopTracking() {
    _trackingCTS.Cancel();
    _trackingRoutine.Stop();
    _isTracking = false;
}

// Token and callback are taken by value, so the coroutine holds its own copies and can still test
// the token when the tracker is gone. The loop condition reads the token before _isTracking for
// the same reason.
Platform::Routine DateTimeTracker::TrackingLoop(Platform::CancellationToken token, std::function<void()> onUpdate) {
    bool inRange = IsInRangeDateTime();
    // A handler may stop, restart or destroy the tracker: the token is cancelled then, and the loop
    // touches nothing of the tracker afterwards.
    while (!token.IsCancellationRequested() && _isTracking) {
        const bool nowInRange = IsInRangeDateTime();
        if (nowInRange != inRange) {
            inRange = nowInRange;
            OnInRangeChanged.Invoke(*this, nowInRange);
            if (token.IsCancellationRequested()) {
                co_return;
            }
        }
        if (onUpdate) {
            onUpdate();
            if (token.IsCancellationRequested()) {
                co_return;
            }
        }
        auto endOfFrame = Platform::Tasks::EndOfFrame(token);
        co_await endOfFrame;
    }
}
