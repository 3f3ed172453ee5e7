/*
 * Checks that a tracker reports when game time enters or leaves the window between its two dates.
 * The fixture supplies a time manager that asks no service and a component to run the tracking
 * loop; a test sets the game time, starts tracking and steps quarter-second frames, so each edge
 * is met on an exact frame. Reports gather in a list shared through the fixture. The last test
 * needs no loop and covers dates given as text.
 */
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TimeTestSupport.h"
#include "foundation/time/DateTimeTracker.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/io/Culture.h"

using namespace Platform;
using namespace std::chrono_literals;
using TimeTesting::Advance;
using TimeTesting::FrameSeconds;

namespace {

// Empty on purpose: tracking only needs a component to run its loop on, and the loop ends when
// that component's object is destroyed.
class Runner : public Component {};

class Tracking : public TimeTesting::TimeFixture {
protected:
    // The manager has to exist before a test sets the game time, since without one the set value
    // is not kept.
    void SetUp() override {
        TimeFixture::SetUp();
        MakeQuietManager();
        _runner = GameObject::Create("runner")->AddComponent<Runner>();
    }

    // Every change the tracker reported, with the game time at which it came.
    void Record(DateTimeTracker& tracker) {
        tracker.OnInRangeChanged.Add([this](DateTimeTracker& from, bool inRange) {
            _changes.push_back({&from, inRange, TimeManager::GameTimeUTC()});
        });
    }

    struct Change {
        // Used only to compare addresses, to show which tracker reported.
        DateTimeTracker* tracker;
        bool inRange;
        DateTime at;
    };
    std::vector<Change> _changes;
    Runner* _runner = nullptr;
};

const DateTime Ten{2024, 3, 5, 10, 0, 0, 0};
const DateTime Twelve{2024, 3, 5, 12, 0, 0, 0};

TEST_F(Tracking, WindowOpensAtItsStartAndClosesAtItsEndExactly) {
    DateTimeTracker tracker(Ten, Twelve);
    Record(tracker);
    // Counts one call made by the start itself, then 3 + 1 frames up to the opening, 3 + 1 up to
    // the closing and 1 after it: 1 + 9 = 10.
    int updates = 0;
    TimeManager::SetGameTimeUTC(DateTime{2024, 3, 5, 9, 59, 59, 0});
    tracker.StartTrackingTime(*_runner, [&updates] { ++updates; });
    EXPECT_TRUE(tracker.isTracking());
    EXPECT_FALSE(tracker.IsInRangeDateTime());

    // Three frames lead to 9:59:59.750, still outside; the fourth lands on 10:00:00 exactly, and
    // the start belongs to the window.
    Advance(1 - FrameSeconds);
    EXPECT_TRUE(_changes.empty()) << "no change is reported before the window opens";
    Advance(FrameSeconds);
    ASSERT_EQ(_changes.size(), 1u);
    EXPECT_EQ(_changes[0].tracker, &tracker);
    EXPECT_TRUE(_changes[0].inRange);
    EXPECT_EQ(_changes[0].at, Ten);
    EXPECT_EQ(tracker.timeToEndLeft(), 2h);

    // Jumping ahead inside the window changes no state, so the list still holds one entry
    // afterwards.
    TimeManager::SetGameTimeUTC(DateTime{2024, 3, 5, 11, 59, 59, 0});
    Advance(1 - FrameSeconds);
    EXPECT_EQ(_changes.size(), 1u);
    EXPECT_EQ(tracker.timeToEndLeft(), 250ms);
    Advance(FrameSeconds);
    // The end does not belong to the window: at 12:00:00.000 the tracker is already out of range.
    ASSERT_EQ(_changes.size(), 2u);
    EXPECT_FALSE(_changes[1].inRange);
    EXPECT_EQ(_changes[1].at, Twelve);
    EXPECT_EQ(tracker.timeToEndLeft(), 0ms);
    Advance(FrameSeconds);
    // The time left runs on below zero instead of stopping there, and staying outside brings no
    // further report.
    EXPECT_EQ(tracker.timeToEndLeft(), -250ms);
    EXPECT_EQ(_changes.size(), 2u);

    // onUpdate ran at the start and once per frame since: 8 quarter-second frames.
    EXPECT_EQ(updates, 1 + 9);
}

TEST_F(Tracking, TheStateAtTheStartIsNotReportedAndStoppingEndsTheReports) {
    DateTimeTracker tracker(Ten, Twelve);
    Record(tracker);
    // Tracking starts inside the window, and that state is only remembered, as a report is due on
    // a change alone.
    TimeManager::SetGameTimeUTC(Ten);
    tracker.StartTrackingTime(*_runner);
    Advance(1);
    EXPECT_TRUE(_changes.empty());

    tracker.StopTracking();
    EXPECT_FALSE(tracker.isTracking());
    TimeManager::SetGameTimeUTC(Twelve);
    Advance(1);
    EXPECT_TRUE(_changes.empty());

    // Starting again remembers the state of that moment, and only one loop runs.
    tracker.StartTrackingTime(*_runner);
    // Were the first loop still running beside this one, the jump back to ten would be reported
    // twice.
    tracker.StartTrackingTime(*_runner);
    TimeManager::SetGameTimeUTC(Ten);
    Advance(FrameSeconds);
    ASSERT_EQ(_changes.size(), 1u);
    EXPECT_TRUE(_changes[0].inRange);
}

TEST_F(Tracking, AHandlerMayStopOrDestroyTheTracker) {
    auto tracker = std::make_unique<DateTimeTracker>(Ten, Twelve);
    // One frame short of the opening, so the first step triggers the handler.
    TimeManager::SetGameTimeUTC(DateTime{2024, 3, 5, 9, 59, 59, 750});
    int updates = 0;
    int reports = 0;
    // Nothing in the handler runs after the reset, because the tracker that is calling it is gone
    // by then.
    tracker->OnInRangeChanged.Add([&](DateTimeTracker&, bool) {
        ++reports;
        tracker.reset(); // the owner lets go of the tracker from its handler
    });
    tracker->StartTrackingTime(*_runner, [&updates] { ++updates; });
    Advance(FrameSeconds);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(tracker, nullptr);
    // Taken after the releasing frame, so only updates in later frames would fail the test.
    const int updatesAtRelease = updates;
    Advance(1);
    EXPECT_EQ(updates, updatesAtRelease) << "the loop ran on after its tracker was gone";

    DateTimeTracker stopping(Ten, Twelve);
    TimeManager::SetGameTimeUTC(DateTime{2024, 3, 5, 9, 59, 59, 750});
    stopping.OnInRangeChanged.Add([](DateTimeTracker& self, bool) { self.StopTracking(); });
    const int updatesBefore = updates;
    // One update in all means that within a frame the change is reported first, and a stop made
    // there also cancels that frame's update.
    stopping.StartTrackingTime(*_runner, [&updates] { ++updates; });
    Advance(1);
    EXPECT_FALSE(stopping.isTracking());
    EXPECT_EQ(updates, updatesBefore + 1) << "onUpdate ran once at the start, not after the stop";
}

TEST_F(Tracking, TheLoopEndsWithItsRunner) {
    DateTimeTracker tracker(Ten, Twelve);
    Record(tracker);
    TimeManager::SetGameTimeUTC(DateTime{2024, 3, 5, 9, 59, 59, 0});
    tracker.StartTrackingTime(*_runner);
    Object::Destroy(&_runner->GetGameObject());
    // Long enough to pass ten o'clock, where a loop still running would have reported.
    Advance(2);
    EXPECT_TRUE(_changes.empty());
}

TEST(DateTimeTrackerTexts, DatesAreReadAsMonthDayYearAndLogged) {
    // The dates in the expected log lines are written in this culture's format, so it is set
    // before the tracker is made.
    Culture::SetCurrent("en-US");
    LogCapture log;
    DateTimeTracker tracker("3/5/2024", "12/31/2024");
    EXPECT_TRUE(tracker.isInitialized());
    EXPECT_EQ(tracker.startDate(), (DateTime{2024, 3, 5, 0, 0, 0, 0}));
    EXPECT_EQ(tracker.endDate(), (DateTime{2024, 12, 31, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("[TourPassConfig] TourPassDateTime | startDate: 3/5/2024 12:00:00 AM"));
    EXPECT_TRUE(log.Contains("[TourPassConfig] TourPassDateTime | endDate: 12/31/2024 12:00:00 AM"));

    // Texts that do not read, or are empty, leave the smallest date-time and log nothing.
    log.Clear();
    // Refused are the year-first order, month 13, a two-digit year and 30 February.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"2024-03-05", ""}, {"13/1/2024", "3/5/24"}, {"", "2/30/2024"}};
    for (const auto& [start, end] : bad) {
        SCOPED_TRACE(start + " " + end);
        DateTimeTracker unread(start, end);
        // Holds even though neither date was read, so it says nothing about the dates being
        // usable.
        EXPECT_TRUE(unread.isInitialized());
        EXPECT_EQ(unread.startDate(), DateTime{});
        EXPECT_EQ(unread.endDate(), DateTime{});
        EXPECT_FALSE(unread.IsInRangeDateTime());
    }
    EXPECT_TRUE(log.Lines().empty());
    Culture::SetCurrent("");
}

} // namespace
