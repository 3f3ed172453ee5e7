/*
 * Checks how the ad wrapper turns kit events into at most one report per request, with fakes
 * standing for mediation and ad quality. A test either sets the close handlers alone or lets
 * StartLoaded fill both ad kinds, then asks for an ad and advances frames, because the fake's
 * answers arrive on later frames. Reports and closes land in one shared list, so their order is
 * checked as well as their number. The tests drive game time themselves, which lets minutes of
 * back-off pass without waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/sdk/ads/AdMediation.h"
#include "platform/sdk/ads/AdQuality.h"
#include "services/ads/AdQualitySdkInit.h"
#include "services/ads/AdsIronsourceHelper.h"
#include "services/analytics/AppsFlyerService.h"

namespace ServicesTest {
namespace {

using Platform::Sdk::AdKind;
using Velloc::Services::AdsIronsourceHelper;
using LoadAnswer = FakeAdMediation::LoadAnswer;
using ShowAnswer = FakeAdMediation::ShowAnswer;

// The wrapper over fake mediation and ad-quality kits, with a list of what reached the facade's
// side: finish reports as "finish true|false text" and closes as "close".
class AdsIronsourceHelperTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // Both fakes are installed before the wrapper is made, so whatever it does from its
        // creation on reaches them.
        AdMediation::SetCurrent(sdk);
        AdQuality::SetCurrent(quality);
        Make<Velloc::Services::AppsFlyerService>();
        helper = Make<AdsIronsourceHelper>();
    }
    void TearDown() override {
        // The current kits and the reachability are process-wide, so what a test changed, such as
        // going offline, is undone here before the next test.
        Application::Reset();
        AdMediation::SetCurrent(nullptr);
        AdQuality::SetCurrent(nullptr);
        ServicesFixture::TearDown();
    }

    AdsIronsourceHelper::FinishCallback Record() {
        // The text follows after a space only when there is one: a plain success gives "finish
        // true", a time-out "finish false TimeOut".
        return [this](bool isSuccess, const std::string& text) {
            reports.push_back(std::string("finish ") + (isSuccess ? "true" : "false") + (text.empty() ? "" : " " + text));
        };
    }
    // Sets the handlers without the InitCallback calls, which would also start a background load.
    // Tests that count loads from zero or choose the first load's answer come in this way.
    void SetCloseHandlers() {
        helper->OnInterstitialClose = [this] { reports.push_back("close"); };
        helper->OnVideoRewardClose = [this] { reports.push_back("close"); };
    }
    // Handlers given and one of each kind loaded, as after the facade's start.
    void StartLoaded() {
        // Each of these two calls starts a load, and two frames are enough for both to fill. A
        // failing ASSERT below leaves just this function, not the test that called it.
        helper->InitCallbackInterstitial({}, [this] { reports.push_back("close"); });
        helper->InitCallbackVideoReward({}, [this] { reports.push_back("close"); });
        Steps(2);
        ASSERT_TRUE(sdk->IsInterstitialReady());
        ASSERT_TRUE(sdk->IsRewardedVideoAvailable());
    }
    std::vector<std::string> FunnelEvents() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->Sent()) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test.
            if (event.name.rfind("af_", 0) == 0) {
                names.push_back(event.name);
            }
        }
        return names;
    }

    std::shared_ptr<FakeAdMediation> sdk = std::make_shared<FakeAdMediation>();
    std::shared_ptr<FakeAdQuality> quality = std::make_shared<FakeAdQuality>();
    AdsIronsourceHelper* helper = nullptr;
    std::vector<std::string> reports;
};

TEST_F(AdsIronsourceHelperTest, InitStartsTheCompanionAndTheKitWithTheKeyAndTheUser) {
    helper->Init({"0a1b2c3d4", "player-7"});
    EXPECT_EQ(helper->AppKey, "0a1b2c3d4");
    EXPECT_EQ(quality->Initializations(), 1);
    EXPECT_EQ(quality->AppKey(), "0a1b2c3d4");
    EXPECT_EQ(quality->Config().userId, "player-7");
    EXPECT_EQ(quality->Config().logLevel, AdQualityLogLevel::Info);
    // The cast looks at the listener's real type; a missing listener gives null too and fails the
    // check.
    EXPECT_NE(dynamic_cast<Velloc::Services::AdQualitySdkInit*>(quality->Config().listener.get()), nullptr);
    EXPECT_TRUE(sdk->IsValidated());
    EXPECT_EQ(sdk->MetaData().at("is_child_directed"), "false");
    EXPECT_EQ(sdk->UserId(), "player-7");
    EXPECT_EQ(sdk->AppKey(), "0a1b2c3d4");
    EXPECT_TRUE(sdk->TracksNetwork());
}

TEST_F(AdsIronsourceHelperTest, OfflineRequestsFailAtOnceThenCloseWithoutLoading) {
    SetCloseHandlers();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // No frame is stepped after either request, so the report and the close must both be made
    // before the call returns. The two kinds word the same failure differently.
    helper->ShowInterstitial("lose_game", Record());
    EXPECT_EQ(reports, (std::vector<std::string>{"finish false internet error", "close"}));
    reports.clear();
    helper->ShowVideoReward("revive", Record());
    EXPECT_EQ(reports, (std::vector<std::string>{"finish false NotReachable", "close"}));
    EXPECT_EQ(sdk->LoadCount(AdKind::Interstitial), 0);
    EXPECT_EQ(sdk->LoadCount(AdKind::Rewarded), 0);
    EXPECT_FALSE(helper->IsRequestUnderWay(AdKind::Interstitial));
}

TEST_F(AdsIronsourceHelperTest, ARewardedVideoThatNeverLoadsTimesOutJustAfterFiveSecondsOfGameTime) {
    SetCloseHandlers();
    sdk->Load(AdKind::Rewarded).answer = LoadAnswer::Never;
    helper->ShowVideoReward("revive", Record());
    EXPECT_EQ(sdk->LoadCount(AdKind::Rewarded), 1);
    // Frames last 20 ms, so the loop ends at about 5.00 s, the first frame past 4.99, and the
    // request must still be waiting there. Three more frames, up to about 5.06 s, have to bring
    // the time-out.
    while (Time::TimeSinceStart() < 4.99) {
        Steps(1);
    }
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(helper->IsRequestUnderWay(AdKind::Rewarded));
    Steps(3);
    EXPECT_EQ(reports, (std::vector<std::string>{"finish false TimeOut", "close"}));
    EXPECT_FALSE(helper->isRewardLoading);
    // Another 6 s pass, longer than the limit itself, so a timer left running would show up as a
    // third entry.
    Steps(300);
    EXPECT_EQ(reports.size(), 2u) << "one report and one close";
}

// Interstitial loads that keep failing are retried after 2, 4, 8, 16, 32 and then 64 s of game
// time, for good.
TEST_F(AdsIronsourceHelperTest, FailedInterstitialLoadsBackOffUpToSixtyFourSeconds) {
    sdk->Load(AdKind::Interstitial).answer = LoadAnswer::Fail;
    helper->InitCallbackInterstitial({}, {});
    constexpr double Step = 0.05;
    // The eight waits add up to 2+4+8+16+32+64+64+64 = 254 s, so 400 s leaves room. Without that
    // bound, a retry that never comes would keep the loop running forever.
    while (sdk->LoadCount(AdKind::Interstitial) < 9 && Time::TimeSinceStart() < 400) {
        FrameLoop::Step(Step);
    }
    const std::vector<double>& loads = sdk->LoadTimes(AdKind::Interstitial);
    ASSERT_EQ(loads.size(), 9u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t failure = 1; failure <= 8; ++failure) {
        // The failure reaches the wrapper one frame after its load; the retry waits from there.
        EXPECT_NEAR(loads[failure] - loads[failure - 1], expected[failure - 1] + Step, 2 * Step)
            << "after failure " << failure;
    }
    // The count goes on rising after the delay has stopped at 64 s. It is 8 and not 9 because the
    // ninth load's failure would arrive one frame later.
    EXPECT_EQ(helper->interstitialRetryAttempt, 8);
}

TEST_F(AdsIronsourceHelperTest, AShownInterstitialSendsItsFunnelEventsInOrderAndReportsOnce) {
    StartLoaded();
    helper->ShowInterstitial("lose_game", Record());
    Steps(3);
    // The list covers everything sent since StartLoaded, so an exact match also shows that the
    // background load sends no funnel event of its own.
    EXPECT_EQ(FunnelEvents(), (std::vector<std::string>{"af_inters_logicgame", "af_inters_successfullyloaded",
                                                        "af_inters_displayed"}));
    EXPECT_EQ(reports, (std::vector<std::string>{"finish true", "close"}));
    // The close reloads at once.
    EXPECT_EQ(sdk->LoadCount(AdKind::Interstitial), 2);
}

TEST_F(AdsIronsourceHelperTest, ARewardedVideoReportsItsRewardOnceAndAnEarlyCloseAsAFailure) {
    StartLoaded();
    // Hold keeps the video open until the test ends it, by Finish for a watched video or by Close
    // for one left early.
    sdk->showAnswer = ShowAnswer::Hold;
    helper->ShowVideoReward("revive", Record());
    Steps(2);
    sdk->Finish();
    Steps(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"finish true", "close"}));
    EXPECT_EQ(FunnelEvents(), (std::vector<std::string>{"af_rewarded_successfullyloaded", "af_rewarded_displayed"}));

    reports.clear();
    Steps(2); // the reload fills
    helper->ShowVideoReward("revive", Record());
    Steps(2);
    sdk->Close();
    Steps(2);
    EXPECT_EQ(reports, (std::vector<std::string>{std::string("finish false ") + AdsIronsourceHelper::ClosedEarlyText,
                                                 "close"}));
}

// An impression becomes the dispatcher's three revenue reports; no revenue value reads as 0.
TEST_F(AdsIronsourceHelperTest, ImpressionsReachTheRevenueReportsWithZeroForNoValue) {
    struct Case {
        std::optional<double> revenue;
        double reported;
    };
    for (const Case& c : {Case{0.25, 0.25}, Case{std::nullopt, 0}}) {
        // A fresh attribution fake for each round keeps the count at one report. The fixture's
        // pointer and the current kit have to change together, or the checks would read a fake
        // that gets nothing.
        attribution = std::make_shared<FakeAttribution>();
        Attribution::SetCurrent(attribution);
        sdk->impressionRevenue = c.revenue;
        reports.clear();
        StartLoaded();
        helper->ShowInterstitial("lose_game", Record());
        Steps(3);
        ASSERT_EQ(attribution->Revenues().size(), 1u);
        const AdRevenueReport& report = attribution->Revenues()[0];
        EXPECT_DOUBLE_EQ(report.revenue, c.reported);
        EXPECT_EQ(report.monetizationNetwork, "fake");
        EXPECT_EQ(report.mediationNetwork, AdRevenueMediationNetwork::IronSource);
        // The placement is expected empty although the request was made with "lose_game".
        EXPECT_EQ(report.additionalParameters,
                  (AttributionValues{{"ad_unit", "interstitial"}, {"country", "ZZ"}, {"placement", ""},
                                     {"ad_type", "interstitial"}}));
    }
}

// Events of a kind while no request of it is under way only drive reloads: a background load
// failure after a shown interstitial reaches neither its old callback nor the close handler.
TEST_F(AdsIronsourceHelperTest, EventsWithNoRequestUnderWayReachNoCallback) {
    StartLoaded();
    helper->ShowInterstitial("lose_game", Record());
    Steps(3);
    ASSERT_EQ(reports, (std::vector<std::string>{"finish true", "close"}));
    // The close has already started a reload; this makes it fail while no request is waiting.
    sdk->FailLoad(AdKind::Interstitial, {509, "no fill"});
    Steps(2);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(helper->interstitialRetryAttempt, 1) << "the failure still schedules a retry";
}

// A second request replaces the first, whose wait ends without a report.
TEST_F(AdsIronsourceHelperTest, ASecondRequestReplacesTheOneStillWaiting) {
    SetCloseHandlers();
    // Half a second is 25 frames. The second request comes after 5 frames, before the first load
    // can fill, and the 40 frames that follow cover 0.8 s, enough even for a load started anew.
    sdk->Load(AdKind::Interstitial).timing = KitTiming::After(0.5);
    std::vector<std::string> first;
    helper->ShowInterstitial("lose_game", [&first](bool isSuccess, const std::string&) {
        first.push_back(isSuccess ? "true" : "false");
    });
    Steps(5);
    helper->ShowInterstitial("GMTool", Record());
    Steps(40);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(reports, (std::vector<std::string>{"finish true", "close"}));
    // Two requests were made, yet one ad is shown, so the replaced request does not bring up a
    // second one.
    EXPECT_EQ(sdk->Shows().size(), 1u);
}

TEST_F(AdsIronsourceHelperTest, AFailedBannerLoadRetriesWithTheBackOffUntilTheBannerIsDestroyed) {
    sdk->Load(AdKind::Banner).answer = LoadAnswer::Fail;
    helper->InitCallbackBanner({}, {});
    ASSERT_EQ(sdk->LoadCount(AdKind::Banner), 1);
    ASSERT_TRUE(sdk->BannerSize().has_value());
    EXPECT_TRUE(sdk->BannerSize()->adaptive);
    EXPECT_EQ(sdk->BannerPosition(), AdBannerPosition::Bottom);
    // The first retry is due about 2 s after the failure. These 50 frames end at 1 s, and the next
    // 60 reach 2.2 s, just past it.
    Steps(50); // 1 s: no retry at once
    EXPECT_EQ(sdk->LoadCount(AdKind::Banner), 1);
    Steps(60);
    EXPECT_EQ(sdk->LoadCount(AdKind::Banner), 2);
    helper->DestroyBanner();
    // The second failure would be retried after 4 s. Waiting 8 s with the count still at 2 shows
    // that destroying the banner also drops the pending retry.
    Steps(400);
    EXPECT_EQ(sdk->LoadCount(AdKind::Banner), 2);
    EXPECT_EQ(sdk->BannerDestroys(), 1);
}

} // namespace
} // namespace ServicesTest
