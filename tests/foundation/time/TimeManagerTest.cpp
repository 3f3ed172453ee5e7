/*
 * Checks which time the game goes by when the time service answers, answers badly, hangs, refuses
 * the connection or is not configured. A manager sends its request as it is made; AwaitAnswer then
 * waits for the real network and steps an empty frame in which the reply is read, and Advance
 * moves the simulated real time that drives refreshes and retries. The device clock is set
 * separately and stands still meanwhile, so each expected time shows its source. The last tests
 * cover calendar arithmetic and the loading of the settings file, without a server.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TimeServiceTestServer.h"
#include "TimeTestSupport.h"
#include "foundation/time/DateTimeTracker.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"

using namespace Platform;
using namespace std::chrono_literals;
using TimeTesting::Advance;
using TimeTesting::wallSeconds;

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr std::int64_t AnswerMilliseconds = 1700000000000;
// The same instant as AnswerMilliseconds in calendar form; the two must be changed together.
const DateTime AnswerTime{2023, 11, 14, 22, 13, 20, 0};

class TimeService : public TimeTesting::TimeFixture {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a server that did not start.
        ASSERT_TRUE(_server.IsRunning()) << _server.Error();
        TimeFixture::SetUp();
    }

    // Hands the client the test server's own certificate as its CA bundle, so that the TLS
    // handshake with it can be verified.
    TimeServiceSettings Trusting(std::string address, double timeoutSeconds = 20) const {
        TimeServiceSettings settings;
        settings.address = std::move(address);
        settings.requestTimeoutSeconds = timeoutSeconds;
        settings.client.caBundlePem = _server.CertificatePem();
        return settings;
    }
    TimeManager* MakeServed(double timeoutSeconds = 20) { return MakeManager(Trusting(_server.Url(), timeoutSeconds)); }

    // Lets the request's answer arrive (real network work, so the wait is real), then runs one
    // frame of no time in which the manager reads it. The limit only keeps a broken test from
    // hanging; nothing is asserted about how long it took.
    void AwaitAnswer(TimeManager& manager) {
        // A failing ASSERT in here leaves only this helper, and the calling test goes on after it.
        ASSERT_TRUE(manager.IsRequestPending()) << "no request was sent";
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        // No frame is stepped while this loop waits, so work queued for the main thread has to be
        // run by hand.
        while (manager.IsRequestPending()) {
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "no answer arrived";
            MainThreadQueue::RunPending();
            std::this_thread::sleep_for(1ms);
        }
        FrameLoop::Step(0);
    }

    // Wraps the number in quotes, because the service sends it as text.
    static std::string Body(std::int64_t milliseconds) {
        return "{\"data\":\"" + std::to_string(milliseconds) + "\"}";
    }

    // Each test gets a fixture object of its own, so its server starts with a request count of
    // zero.
    TimeServiceTestServer _server;
};

TEST_F(TimeService, AnswerSetsGameTimeAndRealTimeCarriesItOnUntilTheRefreshAMinuteLater) {
    // The member as the service sends it (text), as a plain number, and with a fraction.
    const std::vector<std::string> bodies = {Body(AnswerMilliseconds), "{\"data\":1700000000000}",
                                             "{\"status\":\"ok\",\"data\":\" 1700000000000.4 \"}"};
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        // Takes away the manager of the previous round before a new one is made; the server stays,
        // which is why its requests are counted from a remembered number.
        World::Instance().Reset();
        FrameLoop::ResetTime();
        _server.Answer(200, body);
        const int requestsBefore = _server.RequestCount();
        TimeManager* manager = MakeServed();
        AwaitAnswer(*manager);
        // The fraction in the third body is dropped, so all three give the same whole millisecond.
        EXPECT_EQ(TimeManager::GameTimeUTC(), AnswerTime);
        EXPECT_EQ(_server.LastPath(), "/epochTime");
        EXPECT_EQ(_server.RequestCount(), requestsBefore + 1);

        // The device clock is changed meanwhile; game time follows real time only.
        SetDeviceClock(DateTime{2031, 1, 1, 0, 0, 0, 0});
        // Stops one frame short, at 59.75 seconds. The next frame completes the minute, which
        // takes 22:13:20 to 22:14:20 and sends the refresh.
        Advance(60 - TimeTesting::FrameSeconds);
        EXPECT_FALSE(manager->IsRequestPending()) << "refreshed before the minute was up";
        Advance(TimeTesting::FrameSeconds);
        EXPECT_EQ(TimeManager::GameTimeUTC(), (DateTime{2023, 11, 14, 22, 14, 20, 0}));
        EXPECT_TRUE(manager->IsRequestPending()) << "no refresh after a minute";

        // The new answer lies 3,600,000 ms, one hour, after the first. It replaces the running
        // time, so the result is 23:13:20 without the minute that had passed in between.
        _server.Answer(200, Body(AnswerMilliseconds + 3'600'000));
        AwaitAnswer(*manager);
        EXPECT_EQ(TimeManager::GameTimeUTC(), (DateTime{2023, 11, 14, 23, 13, 20, 0}));
        EXPECT_EQ(TimeManager::NowInMilliseconds(), AnswerMilliseconds + 3'600'000);
        EXPECT_EQ(manager->RetriesUsed(), 0);
    }
}

TEST_F(TimeService, AnswersThatHoldNoTimeKeepTheGameTimeAndAreNotRetried) {
    struct Case {
        int status;
        std::string body;
        std::string log; // empty: nothing is logged
    };
    // Only an object without a data member passes silently. A member that is no number, or has
    // something after it as in "1700000000000x", fails to parse; "1e300" and "nan" do parse as
    // numbers but fit no date. The long body starts with a valid answer, yet its 5000 spaces push
    // it over the 4096 byte limit.
    const std::vector<Case> cases = {
        {200, "{\"time\":1700000000000}", ""},
        {200, "{\"data\":\"soon\"}", "HandleLocalTimeResponse error: Cannot parse data to miliseconds"},
        {200, "{\"data\":\"1700000000000x\"}", "HandleLocalTimeResponse error: Cannot parse data to miliseconds"},
        {200, "{\"data\":null}", "HandleLocalTimeResponse error: Cannot parse data to miliseconds"},
        {200, "{\"data\":{\"ms\":1}}", "HandleLocalTimeResponse error: Cannot parse data to miliseconds"},
        {200, "{\"data\":\"1e300\"}", "HandleLocalTimeResponse error: data 1e300 is outside the dates"},
        {200, "{\"data\":\"nan\"}", "HandleLocalTimeResponse error: data nan is outside the dates"},
        {200, "{\"data\":", "HandleLocalTimeResponse error: JSON parse error"},
        {200, "[1700000000000]", "HandleLocalTimeResponse error: expected a JSON object, found array"},
        // A reply far past what an answer needs is cut off, not read.
        {200, Body(AnswerMilliseconds) + std::string(5000, ' '),
         "HandleLocalTimeResponse error: the answer from " + _server.Url() + " is longer than the 4096 bytes"},
        {200, "", "HandleLocalTimeResponse error: JSON parse error"},
        // An error page never sets the clock, even one that looks like an answer.
        {500, Body(AnswerMilliseconds), "HandleLocalTimeResponse error: HTTP error 500"},
    };
    // Differs from the time in the bodies down to the millisecond, so a reply that set the clock
    // after all would be noticed.
    const DateTime kept{2024, 2, 29, 23, 59, 59, 500};
    for (const Case& item : cases) {
        SCOPED_TRACE(std::to_string(item.status) + " " + item.body);
        World::Instance().Reset();
        FrameLoop::ResetTime();
        _server.Answer(item.status, item.body);
        LogCapture log;
        TimeManager* manager = MakeServed();
        // Must follow the making of the manager, which keeps the value, and come before the reply
        // is read.
        TimeManager::SetGameTimeUTC(kept);
        AwaitAnswer(*manager);
        EXPECT_EQ(TimeManager::GameTimeUTC(), kept);
        // Counts only lines about the answer, since the manager may log others.
        int answerLines = 0;
        for (const auto& line : log.Lines()) {
            answerLines += line.text.find("HandleLocalTimeResponse") != std::string::npos ? 1 : 0;
        }
        if (item.log.empty()) {
            EXPECT_EQ(answerLines, 0);
        } else {
            EXPECT_EQ(answerLines, 1);
            EXPECT_TRUE(log.Contains(item.log)) << (log.Lines().empty() ? "" : log.Lines().back().text);
        }
        // Two seconds are longer than the one-second wait for a retry and far shorter than the
        // minute until a refresh, so a pending request here could only be a retry.
        Advance(2);
        EXPECT_FALSE(manager->IsRequestPending()) << "asked again before the next refresh";
        EXPECT_EQ(manager->RetriesUsed(), 0);
    }
}

// A headless run steps frames far faster than real time; the service is still asked only once a
// minute of the machine's clock, and a retry waits a second of it.
TEST_F(TimeService, RefreshesAndRetriesCountTheMachinesClockNotFrames) {
    // This reply arrives but is no JSON, so it counts as an answer and leads to no retry, only to
    // the refresh.
    _server.Answer(200, "garbage");
    TimeManager* manager = MakeServed();
    AwaitAnswer(*manager);
    // These 7200 frames add up to 120 seconds of frame time while wallSeconds does not move, so
    // not even one refresh may be due.
    for (int frame = 0; frame < 2 * 60 * 60; ++frame) { // two minutes of frames at 60 a second
        FrameLoop::Step(1.0 / 60);
    }
    EXPECT_FALSE(manager->IsRequestPending());
    EXPECT_EQ(_server.RequestCount(), 1);
    // Moves the machine's clock by hand; the next frame, short as it is, then sends the refresh.
    wallSeconds += 60;
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(manager->IsRequestPending());

    World::Instance().Reset();
    RefusingPort refusing;
    TimeManager* retrying =
        MakeManager(Trusting("https://127.0.0.1:" + std::to_string(refusing.Port()) + "/epochTime"));
    AwaitAnswer(*retrying);
    // Ten seconds of frames, ten times the wait for a retry, yet none is used until wallSeconds
    // moves by one.
    for (int frame = 0; frame < 600; ++frame) {
        FrameLoop::Step(1.0 / 60);
    }
    EXPECT_EQ(retrying->RetriesUsed(), 0);
    wallSeconds += 1;
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(retrying->RetriesUsed(), 1);
}

TEST_F(TimeService, RefusedConnectionIsRetriedTwiceASecondApartThenTheDeviceClockRules) {
    RefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    TimeManager* manager = MakeManager(Trusting("https://127.0.0.1:" + std::to_string(refusing.Port()) + "/epochTime"));
    TimeManager::SetGameTimeUTC(AnswerTime);

    // Each round waits for a refusal, sees nothing after 0.75 seconds and the retry at 1 second.
    // Game time runs on through the failures: 22:13:21 after the first round and 22:13:22 after
    // the second.
    for (int retry = 1; retry <= 2; ++retry) {
        SCOPED_TRACE(retry);
        AwaitAnswer(*manager);
        Advance(1 - TimeTesting::FrameSeconds);
        EXPECT_FALSE(manager->IsRequestPending()) << "retried before a second had passed";
        EXPECT_EQ(manager->RetriesUsed(), retry - 1);
        Advance(TimeTesting::FrameSeconds);
        EXPECT_TRUE(manager->IsRequestPending()) << "not retried after a second";
        EXPECT_EQ(manager->RetriesUsed(), retry);
        EXPECT_EQ(TimeManager::GameTimeUTC(), (DateTime{2023, 11, 14, 22, 13, 20 + retry, 0}));
    }
    // The third refusal finds both retries used, so game time leaves 22:13:22 and takes over the
    // device clock.
    AwaitAnswer(*manager);
    EXPECT_EQ(TimeManager::GameTimeUTC(), DeviceClock::UtcNow());

    // The retries are spent for the run: the next failing refresh takes the device clock at once.
    const DateTime laterDevice{2030, 6, 1, 13, 0, 0, 0};
    SetDeviceClock(laterDevice);
    // Brings the next refresh. The device clock does not move along with it, so the time taken
    // over is exactly the one set above.
    Advance(60);
    AwaitAnswer(*manager);
    EXPECT_EQ(TimeManager::GameTimeUTC(), laterDevice);
    EXPECT_EQ(manager->RetriesUsed(), 2);
    // A retry would be due after this second, but the count stays at two and none is sent.
    Advance(1);
    EXPECT_FALSE(manager->IsRequestPending());
}

TEST_F(TimeService, TimeoutCountsAsAConnectionErrorAndTheRetryCanSucceed) {
    _server.Hang();
    // This timeout runs in real time, as does the wait for it, so it is kept short.
    TimeManager* manager = MakeServed(0.2);
    const DateTime before = TimeManager::GameTimeUTC();
    AwaitAnswer(*manager);
    // The first failure changes nothing, as a retry is still to come; the times are equal because
    // no simulated time passed while waiting.
    EXPECT_EQ(TimeManager::GameTimeUTC(), before);

    _server.Answer(200, Body(AnswerMilliseconds));
    Advance(1);
    EXPECT_EQ(manager->RetriesUsed(), 1);
    AwaitAnswer(*manager);
    EXPECT_EQ(TimeManager::GameTimeUTC(), AnswerTime);
    // The request that hung and its retry.
    EXPECT_EQ(_server.RequestCount(), 2);
}

TEST_F(TimeService, RetriesAndRefreshesWaitForTheRequestCondition) {
    RefusingPort refusing;
    TimeManager* manager = MakeManager(Trusting("https://127.0.0.1:" + std::to_string(refusing.Port()) + "/epochTime"));
    bool allowed = false;
    // The first request went out when the manager was made, so the condition holds back only what
    // follows it.
    manager->Init([&allowed] { return allowed; });
    AwaitAnswer(*manager);
    // The retry is due after one second, and in the four seconds beyond that it is neither sent
    // nor counted as used.
    Advance(5);
    EXPECT_FALSE(manager->IsRequestPending());
    EXPECT_EQ(manager->RetriesUsed(), 0);
    allowed = true;
    // One frame is enough, because the retry that is overdue goes out as soon as the condition
    // allows it.
    Advance(TimeTesting::FrameSeconds);
    EXPECT_TRUE(manager->IsRequestPending());
    EXPECT_EQ(manager->RetriesUsed(), 1);
    // The condition refers to the local variable `allowed`, and the manager outlives this
    // function, so it is detached before the end.
    manager->Init(nullptr);
}

TEST_F(TimeService, UseLocalTimeSwitchTakesTheDeviceClockAndAsksNothing) {
    bool useLocalTime = true;
    // Set before the manager is made, since making it would otherwise send a request at once. The
    // lambda reads the variable on each call, so changing that later flips the switch.
    LocalTimeSwitch::SetReader([&useLocalTime] { return useLocalTime; });
    TimeManager* manager = MakeServed();
    EXPECT_FALSE(manager->IsRequestPending());
    // The value is stored although the switch hides it for now, and it comes to light once the
    // switch is off.
    TimeManager::SetGameTimeUTC(AnswerTime);
    EXPECT_EQ(TimeManager::GameTimeUTC(), DeviceClock::UtcNow());

    // The window opens at this very moment, and its start counts as inside. With the switch on,
    // the tracker goes by the device's local time, so the start is given in local time too.
    DateTimeTracker tracker(DeviceClock::LocalNow(), DateTime{9999, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(tracker.curGameTimeUTC(), DeviceClock::LocalNow());
    EXPECT_TRUE(tracker.IsInRangeDateTime());

    // Off again: the stored game time reads again, moved on by real time.
    useLocalTime = false;
    // One second carries the stored time from 22:13:20 to 22:13:21, and is too short for a
    // refresh, which keeps the request count at zero.
    Advance(1);
    EXPECT_EQ(TimeManager::GameTimeUTC(), (DateTime{2023, 11, 14, 22, 13, 21, 0}));
    EXPECT_EQ(tracker.curGameTimeUTC(), TimeManager::GameTimeUTC());
    EXPECT_EQ(_server.RequestCount(), 0);
}

TEST_F(TimeService, WithoutAnAddressNothingIsAskedAndTheDeviceClockRuns) {
    // Has to be in place before the manager, because the message is logged as that is made.
    LogCapture log;
    TimeManager* manager = MakeQuietManager();
    EXPECT_FALSE(manager->IsRequestPending());
    EXPECT_TRUE(log.Contains("[TimeManager] No time service address"));
    // Read once at the start; the 2000 ms expected on top come from Advance, not from the device
    // clock.
    const DateTime created = DeviceClock::UtcNow();
    Advance(2);
    EXPECT_EQ(TimeManager::GameTimeUTC(), DateTime::FromUnixMilliseconds(created.ToUnixMilliseconds() + 2000));
}

TEST_F(TimeService, BeforeAnyAnswerGameTimeCountsFromTheManagersCreation) {
    TimeServiceSettings quiet;
    quiet.address.clear();
    // These ten seconds must not count: the expected time lies 1000 ms after the creation, not
    // 11,000.
    Advance(10); // the manager is made some time after the app started
    MakeManager(quiet);
    const DateTime created = DeviceClock::UtcNow();
    Advance(1);
    EXPECT_EQ(TimeManager::GameTimeUTC(), DateTime::FromUnixMilliseconds(created.ToUnixMilliseconds() + 1000));
}

TEST_F(TimeService, StaticsReadTheDeviceClockWithoutAManager) {
    // A manager left over from another test would make the checks below read its time instead of
    // the device clock.
    ASSERT_EQ(TimeManager::instance(), nullptr);
    EXPECT_EQ(TimeManager::GameTimeUTC(), DeviceClock::UtcNow());
    // Without a manager there is nowhere to keep the value, so the call leaves the readings as
    // they were.
    TimeManager::SetGameTimeUTC(AnswerTime);
    EXPECT_EQ(TimeManager::GameTimeUTC(), DeviceClock::UtcNow());
    EXPECT_EQ(TimeManager::GameTime(), DeviceClock::LocalNow());
    EXPECT_EQ(TimeManager::NowInMilliseconds(), DeviceClock::NowUnixMilliseconds());

    MakeQuietManager();
    TimeManager::SetGameTimeUTC(AnswerTime);
    // Both readings are the same instant, once as local calendar time and once as milliseconds
    // since the epoch.
    EXPECT_EQ(TimeManager::GameTime(), DateTime::LocalFromUnixMilliseconds(AnswerMilliseconds));
    EXPECT_EQ(TimeManager::NowInMilliseconds(), AnswerMilliseconds);
    EXPECT_EQ(TimeManager::EpochUTC.ToUnixMilliseconds(), 0);
}

TEST(TimeManagerCalendar, DaysStartsAndEnds) {
    EXPECT_EQ(TimeManager::GetEndOfDay(DateTime{2024, 3, 5, 8, 0, 0, 0}), (DateTime{2024, 3, 5, 23, 59, 59, 999}));
    // The last day the calendar holds: going by way of the following midnight would leave the
    // range of dates.
    EXPECT_EQ(TimeManager::GetEndOfDay(DateTime{9999, 12, 31, 1, 0, 0, 0}),
              (DateTime{9999, 12, 31, 23, 59, 59, 999}));
    EXPECT_EQ(TimeManager::GetStartOfDay(DateTime{2024, 3, 5, 23, 59, 59, 999}), (DateTime{2024, 3, 5, 0, 0, 0, 0}));
    // Time of day is ignored; 2024 is a leap year.
    EXPECT_EQ(TimeManager::GetDayDiff(DateTime{2024, 3, 1, 0, 1, 0, 0}, DateTime{2024, 2, 28, 23, 59, 0, 0}), 2);
    // The result is the first date minus the second, so swapping them turns 2 into -2; 29 February
    // is the day in between.
    EXPECT_EQ(TimeManager::GetDayDiff(DateTime{2024, 2, 28, 23, 59, 0, 0}, DateTime{2024, 3, 1, 0, 1, 0, 0}), -2);
    // Twenty-three hours apart, but on one calendar day.
    EXPECT_EQ(TimeManager::GetDayDiff(DateTime{2024, 3, 1, 23, 0, 0, 0}, DateTime{2024, 3, 1, 0, 0, 0, 0}), 0);
}

TEST(TimeServiceSettingsFile, ShippedSettingsPointAtNoRealHostOnTheServicePort) {
    ContentFolder::SetRoot(std::filesystem::path(PENNFOLD_SOURCE_DIR) / "content");
    LogCapture log;
    const TimeServiceSettings settings = TimeServiceSettings::Load();
    // Put back before the checks, so that a failing one cannot leave the content root changed for
    // later tests.
    ContentFolder::SetRoot({});
    // An empty log shows that the file was found and read, because a missing or broken one is
    // reported.
    EXPECT_TRUE(log.Lines().empty());
    // The .invalid top-level domain is reserved and never resolves, so a program running on these
    // settings reaches no real host.
    EXPECT_EQ(settings.address, "https://time.invalid:6014/epochTime");
    EXPECT_EQ(settings.requestTimeoutSeconds, 20);
}

TEST(TimeServiceSettingsFile, MissingOrBrokenSettingsAreReportedAndTheDefaultsStand) {
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("timeservice-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "configs");
    ContentFolder::SetRoot(root);
    struct Case {
        std::string text; // empty: no file
        std::string log;
        std::string address;
        double timeout;
    };
    // Each setting falls back by itself: with a timeout that is text or 0, the address from the
    // file is still used and only the timeout becomes 20. A missing or cut-off file gives the
    // defaults for both.
    const std::vector<Case> cases = {
        {"", "[TimeManager] No time service settings (configs/timeservice)", TimeServiceSettings::DefaultAddress, 20},
        {"{\"address\":", "are broken", TimeServiceSettings::DefaultAddress, 20},
        {"{\"address\":\"https://127.0.0.1:6014/epochTime\",\"requestTimeoutSeconds\":\"long\"}", "requestTimeoutSeconds",
         "https://127.0.0.1:6014/epochTime", 20},
        {"{\"address\":\"https://127.0.0.1:6014/epochTime\",\"requestTimeoutSeconds\":0}", "must be above 0",
         "https://127.0.0.1:6014/epochTime", 20},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        // Removes the file of the previous case; for the case without text, that leaves no file at
        // all. Removing a file that does not exist is no error.
        std::filesystem::remove(root / "configs" / "timeservice.json");
        if (!item.text.empty()) {
            // The unnamed stream is closed at the end of the statement, so the text is in the file
            // before Load reads it.
            std::ofstream(root / "configs" / "timeservice.json") << item.text;
        }
        LogCapture log;
        const TimeServiceSettings settings = TimeServiceSettings::Load();
        EXPECT_TRUE(log.Contains(item.log));
        EXPECT_EQ(settings.address, item.address);
        EXPECT_EQ(settings.requestTimeoutSeconds, item.timeout);
    }
    // The root is released first, so it never points at a folder that has been deleted.
    ContentFolder::SetRoot({});
    std::filesystem::remove_all(root);
}

} // namespace
