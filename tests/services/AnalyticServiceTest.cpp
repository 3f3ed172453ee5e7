/*
 * Checks the route of an event from the static AnalyticService calls to the engine, Firebase and
 * attribution back-ends, each replaced by a fake. The tests cover which back-ends a destination
 * value selects, how names and values are converted for each, and what is logged when a send is
 * refused. A second group follows ad impressions, whose revenue is summed in Preferences per ad
 * format until a dollar or a new day releases the sum as an event. The rest deals with events
 * built from flat lists, stored events that are sent again, and the start of the attribution kit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "foundation/time/TimeManager.h"
#include "platform/core/Log.h"
#include "platform/io/Culture.h"
#include "platform/io/DateTimeFormat.h"
#include "services/analytics/AnalyticService.h"
#include "services/analytics/AppsFlyerService.h"

namespace ServicesTest {
namespace {

using Velloc::Services::ANALYTIC_MODULE;
using Velloc::Services::AnalyticDestinations;
using Velloc::Services::AnalyticEventMap;
using Velloc::Services::AnalyticService;
using Velloc::Services::AnalyticValue;
using Velloc::Services::AppsFlyerService;
using Velloc::Services::ImpressionData;

// The three back-ends' fakes, noting into one list which of them was reached, in order.
class Reached {
public:
    std::vector<std::string> order;
};
// Notes "E" before passing the call on, so the base fake still records the event and gives its
// usual answer.
class OrderedEngine : public FakeEngineAnalytics {
public:
    explicit OrderedEngine(Reached& reached) : _reached(reached) {}
    Result CustomEvent(const std::string& name, const EventParameters& parameters) override {
        _reached.order.push_back("E");
        return FakeEngineAnalytics::CustomEvent(name, parameters);
    }

private:
    Reached& _reached;
};
// The same for Firebase, noted as "F".
class OrderedAnalytics : public FakeAnalytics {
public:
    explicit OrderedAnalytics(Reached& reached) : _reached(reached) {}
    Result LogEvent(const std::string& name, const EventParameters& parameters) override {
        _reached.order.push_back("F");
        return FakeAnalytics::LogEvent(name, parameters);
    }

private:
    Reached& _reached;
};
// The same for attribution, noted as "A".
class OrderedAttribution : public FakeAttribution {
public:
    explicit OrderedAttribution(Reached& reached) : _reached(reached) {}
    Result SendEvent(const std::string& name, const AttributionValues& values) override {
        _reached.order.push_back("A");
        return FakeAttribution::SendEvent(name, values);
    }

private:
    Reached& _reached;
};

class AnalyticServiceTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        appsFlyer = Make<AppsFlyerService>();
    }
    void TearDown() override {
        // One test switches the process-wide culture to el-GR. It is set again here so that later
        // tests do not format numbers with a decimal comma.
        Culture::SetCurrent("");
        ServicesFixture::TearDown();
    }
    // Builds one impression with fixed texts; the revenue and the format are what the tests vary.
    // The format matters most, since it ends the Preferences keys under which the sum and its
    // stamp are kept.
    static ImpressionData Impression(double revenue, std::string format = "rewarded_unit") {
        return {"VN", "Ironsource", "network", "unit-7", "revive", revenue, std::move(format)};
    }
    // The values the analytics kit was sent as "value" in events of this name.
    std::vector<double> Values(const std::string& name) const {
        std::vector<double> values;
        for (const auto& event : analytics->Sent()) {
            if (event.name != name) {
                continue;
            }
            for (const auto& parameter : event.parameters) {
                if (parameter.name == "value") {
                    // std::get throws if the value was sent as anything but a double, so the type
                    // is checked along with the number.
                    values.push_back(std::get<double>(parameter.value));
                }
            }
        }
        return values;
    }
    // Uses the service's own format with the invariant culture, which gives the form the service
    // writes and can read back.
    static std::string Stamp(const DateTime& localTime) {
        return DateTimeFormat::Format(localTime, AnalyticService::StampFormat, Culture::Invariant());
    }

    AppsFlyerService* appsFlyer = nullptr;
};

TEST_F(AnalyticServiceTest, EachDestinationSetReachesItsBackEndsInTheOrderEngineFirebaseAttribution) {
    using M = ANALYTIC_MODULE;
    // The letters are the back-ends in the order they must be reached. Facebook has no letter of
    // its own: sets that combine it with others reach just those others, and UNITY_FACEBOOK
    // reaches none. FACEBOOK alone and a value outside the enumeration, here 99, go to all three.
    const struct {
        M type;
        const char* reached;
    } cases[] = {
        {M::ALL, "EFA"},
        {M::UNITY, "E"},
        {M::FIREBASE, "F"},
        {M::APPSFLYER, "A"},
        {M::FACEBOOK, "EFA"},
        {M::UNITY_FIREBASE, "EF"},
        {M::UNITY_APPFLYER, "EA"},
        {M::UNITY_FACEBOOK, ""},
        {M::UNITY_FIREBASE_APPSFLYER, "EFA"},
        {M::UNITY_APPFLYER_FACEBOOK, "EA"},
        {M::UNITY_FACEBOOK_FIREBASE, "EF"},
        {M::ALL_EXCLUDE_APPSFLYER, "EF"},
        {M::FIREBASE_APPSFLYER, "FA"},
        {M::FIREBASE_APPSFLYER_FACEBOOK, "FA"},
        {static_cast<M>(99), "EFA"},
    };
    Reached reached;
    // These take the place of the fixture's fakes as the current kits, so in this test the
    // fixture's own lists get nothing and the shared order list is what counts.
    Analytics::SetCurrent(std::make_shared<OrderedAnalytics>(reached));
    Attribution::SetCurrent(std::make_shared<OrderedAttribution>(reached));
    EngineAnalytics::SetCurrent(std::make_shared<OrderedEngine>(reached));
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        reached.order.clear();
        AnalyticService::LogEvent("event", AnalyticEventMap{{"k", std::string("v")}}, c.type);
        std::string order;
        for (const std::string& back : reached.order) {
            order += back;
        }
        EXPECT_EQ(order, c.reached);
    }
}

TEST_F(AnalyticServiceTest, EventsWithoutParametersAndTheLogLine) {
    LogCapture log;
    AnalyticService::LogEvent("session_start", std::nullopt, ANALYTIC_MODULE::FIREBASE);
    ASSERT_EQ(analytics->Sent().size(), 1u);
    EXPECT_TRUE(analytics->Sent()[0].parameters.empty());
    EXPECT_TRUE(attribution->Sent().empty());
    EXPECT_TRUE(log.Contains("EventName: session_start | "));

    AnalyticService::LogEvent("af_inters_logicgame", std::nullopt, ANALYTIC_MODULE::FIREBASE_APPSFLYER_FACEBOOK);
    ASSERT_EQ(analytics->Sent().size(), 2u);
    ASSERT_EQ(attribution->Sent().size(), 1u);
    // Without parameters Firebase gets an empty event, while attribution gets this one fixed pair
    // instead of an empty map.
    EXPECT_EQ(attribution->Sent()[0].values, (AttributionValues{{"test", "test"}}));
    EXPECT_TRUE(log.Contains("AppsFlyer EventName: af_inters_logicgame"));

    AnalyticService::LogEvent("level_start", AnalyticEventMap{{"level_ID", std::string("3-1")}, {"day", 0}},
                              ANALYTIC_MODULE::FIREBASE);
    // The parameters are logged in the order they were given; sorting by key would put day before
    // level_ID.
    EXPECT_TRUE(log.Contains("EventName: level_start | PARA NAME: level_ID - PARA VALUE: 3-1 ||PARA NAME: day - "
                             "PARA VALUE: 0 ||"));
}

TEST_F(AnalyticServiceTest, FirebaseParametersAreTypedAndItsNamesMadeValidWhileAttributionGetsTexts) {
    // Number texts are the same on a device whose culture writes a decimal comma.
    Culture::SetCurrent("el-GR");
    LogCapture log;
    // One value of each kind the map can hold here, with spaces and hyphens in some keys to show
    // which of them get replaced.
    const AnalyticEventMap map{
        {"level ID", std::string("12-2")}, {"day", std::int32_t{4}},     {"total-sum", std::int64_t{1} << 40},
        {"value", 0.4},                     {"ratio", 0.1f},              {"is won", true},
        {"missing", std::monostate{}},      {"day-name", std::string("x")},
    };
    AnalyticService::LogEvent("my event-name", map, ANALYTIC_MODULE::FIREBASE_APPSFLYER);

    ASSERT_EQ(analytics->Sent().size(), 1u);
    EXPECT_EQ(analytics->Sent()[0].name, "my_event_name");
    // Integers and floating values keep their key; texts (and anything else) have it made valid.
    const EventParameters expected{
        {"level_ID", std::string("12-2")}, {"day", std::int64_t{4}},   {"total-sum", std::int64_t{1} << 40},
        {"value", 0.4},                     {"ratio", 0.1},             {"is_won", std::string("True")},
        {"day_name", std::string("x")},
    };
    EXPECT_EQ(analytics->Sent()[0].parameters, expected);
    EXPECT_TRUE(log.Contains("LogEvent:: Parameter missing is null"));

    ASSERT_EQ(attribution->Sent().size(), 1u);
    // Attribution gets the event name and the keys unchanged; just the values are turned into
    // texts, 1 << 40 becoming "1099511627776".
    EXPECT_EQ(attribution->Sent()[0].name, "my event-name");
    const AttributionValues texts{{"level ID", "12-2"}, {"day", "4"},       {"total-sum", "1099511627776"},
                                  {"value", "0.4"},     {"ratio", "0.1"},   {"is won", "True"},
                                  {"day-name", "x"}};
    EXPECT_EQ(attribution->Sent()[0].values, texts);
    EXPECT_TRUE(log.Contains("AppsFlyer EventName: my event-name | -Param: level ID -Value: 12-2 |-Param: day -Value: 4 |"));
}

TEST_F(AnalyticServiceTest, ARefusedSendIsLoggedAndLost) {
    // All three refuse at once. The engine comes first in the order, so finding the other two
    // messages as well shows that one refusal does not keep the event from the next back-end.
    analytics->sendFailure = "quota";
    attribution->sendFailure = "offline";
    engine->sendFailure = "not started";
    LogCapture log;
    AnalyticService::LogEvent("e", std::nullopt, ANALYTIC_MODULE::ALL);
    EXPECT_TRUE(log.Contains("Firebase LogEvent Exception:quota"));
    EXPECT_TRUE(log.Contains("AF TrackRichEvent messageError: offline"));
    EXPECT_TRUE(log.Contains("[AnalyticService] UnityLogEvent e: not started"));
}

TEST_F(AnalyticServiceTest, ImpressionsSumUpToADollarOnOneDay) {
    // The sum goes 0.4, 0.8, 1.1. Only the third impression passes a dollar, so one threshold
    // event carries the whole 1.1 and the stored sum starts again from 0.
    for (double revenue : {0.4, 0.4, 0.3}) {
        AnalyticService::SendEvent(Impression(revenue));
    }
    EXPECT_EQ(Values("ad_impression"), (std::vector<double>{0.4, 0.4, 0.3}));
    ASSERT_EQ(Values("ad_impression_threshold").size(), 1u);
    // The running sum is stored as a float, so it is compared with a tolerance.
    EXPECT_NEAR(Values("ad_impression_threshold")[0], 1.1, 1e-6);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::Shared().GetFloat("revenueAdrewarded_unit", -1), 0.0f);
    // The two adjacent literals join into one key. The stamp in the fixed format is 19 characters
    // long.
    EXPECT_EQ(Preferences::Shared().GetString("time_login_check_rev" "rewarded_unit").size(), 19u);

    // Each impression is the attribution's revenue report too, and both events go to it.
    ASSERT_EQ(attribution->Revenues().size(), 3u);
    const AdRevenueReport& report = attribution->Revenues()[0];
    EXPECT_EQ(report.monetizationNetwork, "network");
    EXPECT_EQ(report.mediationNetwork, AdRevenueMediationNetwork::IronSource);
    EXPECT_EQ(report.currency, "USD");
    EXPECT_EQ(report.revenue, 0.4);
    EXPECT_EQ(report.additionalParameters,
              (AttributionValues{{"ad_unit", "unit-7"}, {"country", "VN"}, {"placement", "revive"}, {"ad_type", "rewarded_unit"}}));
    // Three impressions and one threshold event.
    EXPECT_EQ(attribution->Sent().size(), 4u);
    const AttributionValues eight{{"ad_platform", "Ironsource"}, {"ad_source", "network"}, {"ad_unit_name", "unit-7"},
                                  {"currency", "USD"},            {"value", "0.4"},         {"placement", "revive"},
                                  {"country_code", "VN"},         {"ad_format", "rewarded_unit"}};
    EXPECT_EQ(attribution->Sent()[0].values, eight);

    // Another platform's impression names the other mediation; another format sums on its own.
    ImpressionData other = Impression(0.2, "banner_unit");
    other.AdPlatform = "Other";
    AnalyticService::SendEvent(other);
    EXPECT_EQ(attribution->Revenues().back().mediationNetwork, AdRevenueMediationNetwork::ApplovinMax);
    // The banner's 0.2 goes under its own key, so it neither joins the rewarded sum nor releases
    // another threshold event.
    EXPECT_FLOAT_EQ(Preferences::Shared().GetFloat("revenueAdbanner_unit"), 0.2f);
    EXPECT_EQ(Values("ad_impression_threshold").size(), 1u);
}

TEST_F(AnalyticServiceTest, ANewDayOrAStampThatCannotBeReadSendsTheSumAtTheNextImpression) {
    const DateTime now = TimeManager::GameTime();
    const DateTime yesterday =
        DateTime::FromUnixMilliseconds(now.ToUnixMilliseconds() - 24LL * 60 * 60 * 1000);
    // Each case starts from a stored 0.2 and adds 0.05. The sum of 0.25 is far below a dollar, so
    // if it is sent, the stamp is the reason. A stamp that does not parse counts as a new day, and
    // that includes today's date written in the Greek form.
    const struct {
        const char* name;
        std::string stamp;
        bool sends;
    } cases[] = {
        {"stamped earlier today", Stamp(now), false},
        {"stamped yesterday", Stamp(yesterday), true},
        {"a stamp that cannot be read", "05.03.2024 08:00", true},
        {"a stamp in another culture's form", DateTimeFormat::ToDefaultText(now, Culture::Greek()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->ClearSent();
        // Both keys are written again for each case, because the case before has changed the sum
        // and possibly the stamp.
        Preferences::Shared().SetFloat("revenueAdrewarded_unit", 0.2f);
        Preferences::Shared().SetString("time_login_check_rev" "rewarded_unit", c.stamp);
        AnalyticService::SendEvent(Impression(0.05));
        const std::vector<double> threshold = Values("ad_impression_threshold");
        if (!c.sends) {
            EXPECT_TRUE(threshold.empty());
            EXPECT_NEAR(Preferences::Shared().GetFloat("revenueAdrewarded_unit"), 0.25, 1e-6);
            continue;
        }
        ASSERT_EQ(threshold.size(), 1u);
        // The sum sent already includes the impression that revealed the new day: 0.25, not the
        // 0.2 stored before it.
        EXPECT_NEAR(threshold[0], 0.25, 1e-6);
        EXPECT_EQ(Preferences::Shared().GetFloat("revenueAdrewarded_unit", -1), 0.0f);
        // Stamped now, in the fixed form.
        EXPECT_FALSE(AnalyticService::IsNewDay(Preferences::Shared().GetString("time_login_check_rev" "rewarded_unit"), 1));
    }
    EXPECT_FALSE(AnalyticService::IsNewDay("", 1));
}

TEST_F(AnalyticServiceTest, AListOfKeysAndValuesBecomesOneEvent) {
    // Even positions are keys and odd ones values. In the first case a=1 and c=x are kept, the
    // empty key and the absent value of b each drop their pair, and "lonely" has no value to go
    // with. A key of the wrong type or a repeated one rejects the whole list, so even the good
    // pair a=1 is not sent.
    const struct {
        const char* name;
        std::vector<AnalyticValue> list;
        std::optional<EventParameters> sent; // none: nothing sent
        const char* error;
    } cases[] = {
        {"pairs, skipping an empty key, an absent value and a last key alone",
         {std::string("a"), 1, std::string(""), 2, std::string("b"), std::monostate{}, std::string("c"), std::string("x"),
          std::string("lonely")},
         EventParameters{{"a", std::int64_t{1}}, {"c", std::string("x")}},
         nullptr},
        {"a key that is not a text", {std::string("a"), 1, 5, 2}, std::nullopt, "the key at 2 is not a text"},
        {"a key given twice", {std::string("a"), 1, std::string("a"), 2}, std::nullopt, "the key a is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analytics->ClearSent();
        LogCapture log;
        AnalyticService::LogNormalAnalyticMultipleKeyValue("multi", c.list);
        if (c.sent) {
            ASSERT_EQ(analytics->Sent().size(), 1u);
            EXPECT_EQ(analytics->Sent()[0].parameters, *c.sent);
        } else {
            EXPECT_TRUE(analytics->Sent().empty());
            EXPECT_TRUE(log.Contains(std::string("Something wrong while parsing parameter: ") + c.error));
        }
    }
}

TEST_F(AnalyticServiceTest, StoredEventsAreSentAgainInOrder) {
    AnalyticService* service = Make<AnalyticService>();
    // The destination decides the queue: FIREBASE and APPSFLYER events each go to their own, and
    // an event for ALL is kept in neither. That is why four stored events leave two in the
    // Firebase queue.
    service->StoreFailedEvent({"first", std::nullopt, ANALYTIC_MODULE::FIREBASE});
    service->StoreFailedEvent({"to attribution", AnalyticEventMap{{"k", 1}}, ANALYTIC_MODULE::APPSFLYER});
    service->StoreFailedEvent({"second", std::nullopt, ANALYTIC_MODULE::FIREBASE});
    service->StoreFailedEvent({"dropped", std::nullopt, ANALYTIC_MODULE::ALL});
    EXPECT_EQ(service->firebaseEventQueue.size(), 2u);
    // Sending again empties the queue from the front, so "first" goes out before "second".
    service->ReSendEventFailedFirebaseEventQueue();
    service->ReSendEventFailedAppflyerEventQueue();
    ASSERT_EQ(analytics->Sent().size(), 2u);
    EXPECT_EQ(analytics->Sent()[0].name, "first");
    EXPECT_EQ(analytics->Sent()[1].name, "second");
    ASSERT_EQ(attribution->Sent().size(), 1u);
    // A stored event passes through the usual conversion when it is sent again, so the integer 1
    // reaches attribution as a text.
    EXPECT_EQ(attribution->Sent()[0].values, (AttributionValues{{"k", "1"}}));
    EXPECT_TRUE(service->firebaseEventQueue.empty());
}

TEST_F(AnalyticServiceTest, TheAttributionStartsOnceWithItsKeysAndGivesTheInstallId) {
    attribution->deviceId = "install-42";
    // With both flags off the kit starts without conversion handlers. The second call below turns
    // both on, which brings the handlers and debug mode.
    appsFlyer->Init("dev-key", "app-id", false, false);
    EXPECT_EQ(attribution->DevKey(), "dev-key");
    EXPECT_EQ(attribution->AppId(), "app-id");
    EXPECT_FALSE(attribution->HasConversionHandlers());
    EXPECT_TRUE(attribution->IsStarted());
    EXPECT_TRUE(attribution->IsAdRevenueStarted());
    EXPECT_EQ(appsFlyer->UWPAppID(), "app-id");
    EXPECT_EQ(AnalyticService::GetAppsFlyerId(), "install-42");

    // Asked for, the conversion answers reach the kit's log under their tags.
    attribution->conversionKind = FakeAttribution::ConversionKind::DataFail;
    attribution->conversionText = "no data";
    appsFlyer->Init("dev-key", "app-id", true, true);
    EXPECT_TRUE(attribution->IsDebug());
    Steps(1);
    EXPECT_EQ(attribution->LogLines(), std::vector<std::string>{"didReceiveConversionDataWithError: no data"});
}

} // namespace
} // namespace ServicesTest
