/*
 * Checks the catalogue of named game events: each operation must send one event with the right
 * parameters to the analytics kit and nothing to the other two back-ends. Started stores a
 * first-open date, makes the service, gives it the runtime data and runs its load over a few
 * frames; only then do the tests send events. The day number in the level events comes from that
 * stored date, so the tests vary the date to cover whole days, a start in the future and a text
 * that does not parse.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "foundation/storage/UserData.h"
#include "platform/core/Log.h"
#include "services/analytics/AnalyticHelper.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"

namespace ServicesTest {
namespace {

using Pennfold::ModuleAnalytic::AnalyticHelper;
using Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData;

// In milliseconds, the unit of the Unix times it is combined with below.
constexpr std::int64_t Hour = 60LL * 60 * 1000;

// Owns the user data and the runtime data that the service works with, so both outlive the calls a
// test makes.
class AnalyticHelperTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Made the static instance before any service exists, because the service is not handed
        // the user data and the date Started writes has to be the one it finds.
        userData->SetToStatic();
    }
    // The catalogue started by the pipeline's call, with the first start the given hours ago
    // (or the given text).
    AnalyticHelper* Started(const std::string& firstOpen) {
        // The date goes in before the load starts, since an unreadable one is reported during
        // start-up. The load's result is not awaited; three frames let it finish.
        userData->SetDateTimeFirstOpenApp(firstOpen);
        auto* helper = Make<AnalyticHelper>();
        helper->SetAnalyticHelperRuntimeData(runtimeData);
        helper->DoLoadService({}, {}, {}).Forget();
        Steps(3);
        return helper;
    }
    // Goes through UserData's own formatter, so the text has the form the service reads. A
    // negative number gives a first start in the future.
    AnalyticHelper* StartedHoursAgo(std::int64_t hours) {
        const DateTime open = DateTime::FromUnixMilliseconds(DateTime::NowUnixMilliseconds() - hours * Hour);
        return Started(Pennfold::UserData::FormatFirstOpenDate(open));
    }
    // The parameters of the one event the analytics kit got, as "name=value" texts.
    std::vector<std::string> OnlyEvent(std::string& name) const {
        std::vector<std::string> texts;
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and the early return below keeps the code from indexing an empty list.
        EXPECT_EQ(analytics->Sent().size(), 1u);
        if (analytics->Sent().empty()) {
            return texts;
        }
        name = analytics->Sent()[0].name;
        for (const auto& parameter : analytics->Sent()[0].parameters) {
            // The stored type becomes part of the text: an integer day gives "day=0 (integer)",
            // while a text "0" would give "day=0" and fail the comparison. Types not expected here
            // turn into "=?", which matches no case.
            std::visit(
                [&](const auto& value) {
                    using V = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<V, std::string>) {
                        texts.push_back(parameter.name + "=" + value);
                    } else if constexpr (std::is_same_v<V, std::int64_t>) {
                        texts.push_back(parameter.name + "=" + std::to_string(value) + " (integer)");
                    } else {
                        texts.push_back(parameter.name + "=?");
                    }
                },
                parameter.value);
        }
        return texts;
    }

    std::unique_ptr<Pennfold::UserData> userData = std::make_unique<Pennfold::UserData>();
    std::shared_ptr<AnalyticHelperRuntimeData> runtimeData = std::make_shared<AnalyticHelperRuntimeData>();
};

TEST_F(AnalyticHelperTest, ItPublishesItselfAndEveryOperationSendsItsEventToTheAnalyticsServiceOnly) {
    AnalyticHelper* helper = StartedHoursAgo(1);
    EXPECT_TRUE(helper->isInitialized());
    EXPECT_EQ(runtimeData->curAnalyticHelper(), helper);

    using Op = std::function<void(AnalyticHelper&)>;
    // The two numbers are joined in the order given, so (12, 2) becomes "12-2". Only the start,
    // win and fail events also carry the day, which is 0 one hour after the first start.
    const struct {
        Op send;
        const char* name;
        std::vector<std::string> parameters;
    } cases[] = {
        {[](AnalyticHelper& h) { h.Log_session_start(); }, "session_start", {}},
        {[](AnalyticHelper& h) { h.Log_session_end(); }, "session_end", {}},
        {[](AnalyticHelper& h) { h.Log_level_start(3, 1); }, "level_start", {"level_ID=3-1", "day=0 (integer)"}},
        {[](AnalyticHelper& h) { h.Log_level_win(12, 2); }, "level_win", {"level_ID=12-2", "day=0 (integer)"}},
        {[](AnalyticHelper& h) { h.Log_level_fail(1, 2); }, "level_fail", {"level_ID=1-2", "day=0 (integer)"}},
        {[](AnalyticHelper& h) { h.Log_use_undo(2, 1); }, "use_undo", {"level_ID=2-1"}},
        {[](AnalyticHelper& h) { h.Log_use_freeze(2, 1); }, "use_freeze", {"level_ID=2-1"}},
        {[](AnalyticHelper& h) { h.Log_use_ufo(2, 1); }, "use_ufo", {"level_ID=2-1"}},
        {[](AnalyticHelper& h) { h.Log_use_undo_ads(2, 2); }, "use_undo_ads", {"level_ID=2-2"}},
        {[](AnalyticHelper& h) { h.Log_use_freeze_ads(2, 2); }, "use_freeze_ads", {"level_ID=2-2"}},
        {[](AnalyticHelper& h) { h.Log_use_ufo_ads(2, 2); }, "use_ufo_ads", {"level_ID=2-2"}},
        {[](AnalyticHelper& h) { h.Log_use_rechallenge(4, 1); }, "use_rechallenge", {"level_ID=4-1"}},
        {[](AnalyticHelper& h) { h.Log_use_rechallenge_ads(4, 1); }, "use_rechallenge_ads", {"level_ID=4-1"}},
        {[](AnalyticHelper& h) { h.Log_rv_x2rw(5, 2); }, "rv_x2rw", {"level_ID=5-2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // OnlyEvent insists on exactly one event, so those of start-up and of the case before must
        // be cleared first.
        analytics->ClearSent();
        c.send(*helper);
        std::string name;
        EXPECT_EQ(OnlyEvent(name), c.parameters);
        EXPECT_EQ(name, c.name);
    }
    // These two fakes are not cleared in the loop, so the checks cover start-up and all the
    // operations together.
    EXPECT_TRUE(attribution->Sent().empty());
    EXPECT_TRUE(engine->Sent().empty());
}

TEST_F(AnalyticHelperTest, TheDayCountsWholeDaysSinceTheFirstStart) {
    const struct {
        std::int64_t hoursAgo;
        int day;
    } cases[] = {{0, 0}, {23, 0}, {25, 1}, {47, 1}, {49, 2}, {24 * 30 + 1, 30}, {-25, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hoursAgo);
        Clean();
        AnalyticHelper* helper = StartedHoursAgo(c.hoursAgo);
        EXPECT_EQ(helper->GetTotalDaysFromLaunch(), c.day);
    }
}

TEST_F(AnalyticHelperTest, AFirstOpenDateThatCannotBeReadIsLoggedAndDayZeroIsSent) {
    for (const char* text : {"2024-03-05 08:00:00", ""}) {
        SCOPED_TRACE(text);
        Clean();
        // Capturing has to begin before the service starts, because the message is written during
        // its load.
        LogCapture log;
        AnalyticHelper* helper = Started(text);
        EXPECT_TRUE(helper->isInitialized());
        // A bad date does not count as a failed start: the service still publishes events and
        // falls back to day 0.
        EXPECT_FALSE(helper->hasInitError());
        EXPECT_TRUE(log.Contains(std::string("[AnalyticHelper] The first-open date \"") + text + "\" does not read"));
        analytics->ClearSent();
        helper->Log_level_start(1, 1);
        std::string name;
        EXPECT_EQ(OnlyEvent(name), (std::vector<std::string>{"level_ID=1-1", "day=0 (integer)"}));
    }
}

} // namespace
} // namespace ServicesTest
