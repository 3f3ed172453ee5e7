/*
 * Checks the desktop ad provider from outside, through the events it reports and the ad cards it
 * puts on screen. Start builds a provider from quick settings, hooks a recorder to its events and
 * initialises it with a key. Each test then asks for a load, steps frames until the answer is
 * recorded, shows the ad and closes its card through the card's button or a direct Close. Answers
 * arrive in later frames, so tests wait for an event before they read state that depends on it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SdkTestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/Files.h"
#include "platform/sdk/ads/DesktopAdCards.h"
#include "platform/sdk/ads/DesktopAdMediation.h"
#include "platform/ui/Button.h"
#include "tests/platform/io/TemporaryFolder.h"

namespace SdkTest {
namespace {

using namespace Platform;
using namespace Platform::Sdk;

// The key Init accepts. The tests also try a word and a value two characters longer, and both are
// refused.
constexpr const char* AppKey = "7d2c9e1f3";

// What the provider reported, as one line per event.
struct Recorder {
    std::vector<std::string> events;
    std::vector<AdImpression> impressions;

    // The callbacks hold this recorder's address, so it must stay in place while a provider can
    // call them. Tests empty it by assigning to it, which keeps the address valid.
    AdMediationEvents Events() {
        AdMediationEvents e;
        auto note = [this](std::string name) { return [this, name] { events.push_back(name); }; };
        auto noteError = [this](std::string name) {
            // The error code becomes part of the line, so a test that waits for a failure also
            // checks its code.
            return [this, name](const AdError& error) { events.push_back(name + " " + std::to_string(error.code)); };
        };
        e.onInterstitialReady = note("interstitial ready");
        e.onInterstitialLoadFailed = noteError("interstitial load failed");
        e.onInterstitialOpened = note("interstitial opened");
        e.onInterstitialShowSucceeded = note("interstitial shown");
        e.onInterstitialShowFailed = noteError("interstitial show failed");
        e.onInterstitialClosed = note("interstitial closed");
        e.onRewardedReady = note("rewarded ready");
        e.onRewardedLoadFailed = noteError("rewarded load failed");
        e.onRewardedOpened = note("rewarded opened");
        e.onRewarded = [this](const AdReward&) { events.push_back("rewarded"); };
        e.onRewardedClosed = note("rewarded closed");
        e.onBannerLoaded = note("banner loaded");
        e.onBannerLoadFailed = noteError("banner load failed");
        e.onImpressionDataReady = [this](const AdImpression& impression) { impressions.push_back(impression); };
        return e;
    }
    bool Saw(const std::string& event) const {
        // The whole line must match, including the code of a failure.
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

DesktopAdSettings QuickSettings() {
    DesktopAdSettings settings;
    // Loads answer after 0.1 s, long enough to show that nothing arrives inside the call. The
    // interstitial keeps its default revenue, which its test expects to be 0.01.
    for (AdFormatSettings* format : {&settings.interstitial, &settings.rewarded, &settings.banner}) {
        format->loadDelaySeconds = 0.1;
    }
    settings.rewarded.revenue = 0.025;
    settings.campaigns = {{"Meadow Milk", "Fresh", "ads/milk"}};
    return settings;
}

class DesktopAdMediationTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override {
        // The provider is destroyed before the application and the world are reset, so it does not
        // outlive what it works with.
        kit.reset();
        Application::Reset();
        Clean();
    }

    DesktopAdMediation& Start(DesktopAdSettings settings = QuickSettings(), const std::string& key = AppKey) {
        // Emplacing destroys the provider of an earlier Start, so a test may call this repeatedly,
        // but a reference from the call before is then dead.
        kit.emplace(std::move(settings));
        // Events are hooked up before Init so that nothing it leads to goes unrecorded.
        kit->SetEvents(recorder.Events());
        kit->Init(key);
        return *kit;
    }
    // Steps until the event shows up; false if it never does.
    bool Until(const std::string& event) {
        // An event recorded earlier counts too, so a test that waits for the same event again has
        // to empty the recorder first.
        return StepUntil([&] { return recorder.Saw(event); }, std::chrono::seconds(5));
    }
    void TapClose() {
        DesktopAdCard* card = DesktopAdCards::ShownCard();
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->CloseButton(), nullptr);
        ASSERT_TRUE(card->CloseButton()->GetGameObject().ActiveInHierarchy()) << "the close button is not showing";
        card->CloseButton()->OnClick().Invoke();
    }

    std::optional<DesktopAdMediation> kit;
    Recorder recorder;
};

TEST_F(DesktopAdMediationTest, LoadsFillAsTheSettingsSayAndFailAtOnceWithoutAKeyOrANetwork) {
    struct Case {
        const char* name;
        AdFill fill;
        const char* key;
        bool noNetwork;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"fills", AdFill::always, AppKey, false, "interstitial ready"},
        {"no fill", AdFill::never, AppKey, false, "interstitial load failed 1003"},
        {"not a key", AdFill::always, "not-a-key", false, "interstitial load failed 1001"},
        {"no network", AdFill::always, AppKey, true, "interstitial load failed 1002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = {};
        DesktopAdSettings settings = QuickSettings();
        settings.interstitial.fill = c.fill;
        settings.noNetwork = c.noNetwork;
        Start(settings, c.key).LoadInterstitial();
        // Even a failure known at once, such as a bad key, is not reported before the load call
        // returns.
        EXPECT_TRUE(recorder.events.empty()) << "answers come later, never inside the call";
        ASSERT_TRUE(Until(c.expected)) << (recorder.events.empty() ? "nothing" : recorder.events.back());
        EXPECT_EQ(kit->IsInterstitialReady(), c.expected == "interstitial ready");
    }
}

// The shipped file is read over the defaults; a value out of range is named and the default used.
TEST_F(DesktopAdMediationTest, SettingsOutOfRangeFallBackToTheDefaultsWithAnErrorNamingThem) {
    Pennfold::IoTesting::TemporaryFolder content;
    std::filesystem::create_directories(content.Path() / "configs");
    // Each of the two formats has one bad value and one good one. Only the bad value falls back:
    // the fill mode and the banner's revenue from the same blocks are kept.
    ASSERT_TRUE(Files::WriteAtomic(content.Path() / "configs" / "ads.json",
                                 R"({"noNetwork": true, "rewarded": {"fill": "ratio", "fillRatio": 1.5},)"
                                 R"( "banner": {"loadDelaySeconds": -1, "revenue": 0.5}})")
                    .ok);
    ContentFolder::SetRoot(content.Path());
    LogCapture log;
    DesktopAdSettings settings = DesktopAdSettings::Load();
    // The root is shared by the whole process and must not go on pointing at the temporary folder
    // after this test.
    ContentFolder::SetRoot({});
    EXPECT_TRUE(settings.noNetwork);
    EXPECT_EQ(settings.rewarded.fill, AdFill::ratio);
    EXPECT_EQ(settings.rewarded.fillRatio, AdFormatSettings{}.fillRatio);
    EXPECT_EQ(settings.banner.loadDelaySeconds, AdFormatSettings{}.loadDelaySeconds);
    EXPECT_EQ(settings.banner.revenue, 0.5);
    EXPECT_EQ(log.Count("configs/ads: rewarded.fillRatio must be from 0 to 1"), 1);
    EXPECT_EQ(log.Count("configs/ads: banner.loadDelaySeconds must be from 0"), 1);
}

// The app key is a service key: neither a good nor a bad one reaches the log.
TEST_F(DesktopAdMediationTest, TheAppKeyStaysOutOfTheLog) {
    for (const char* key : {AppKey, "7d2c9e1f3ff"}) {
        // Capturing begins before Start, so what Init logs is searched along with the output of
        // ValidateIntegration.
        LogCapture log;
        Start(QuickSettings(), key);
        kit->ValidateIntegration();
        EXPECT_EQ(kit->IsInitialised(), std::string(key) == AppKey);
        EXPECT_FALSE(log.Contains(key)) << key;
    }
}

TEST_F(DesktopAdMediationTest, ARatioFillIsTheSameSequenceOnEveryRun) {
    // Each call starts a fresh provider and notes twelve loads as F for filled or - for not. Equal
    // strings mean that the choice depends on the settings and the number of loads, not on chance.
    auto fills = [this] {
        DesktopAdSettings settings = QuickSettings();
        settings.rewarded.fill = AdFill::ratio;
        settings.rewarded.fillRatio = 0.5;
        settings.rewarded.loadDelaySeconds = 0;
        DesktopAdMediation& ads = Start(settings);
        std::string sequence;
        for (int i = 0; i < 12; ++i) {
            recorder = {};
            ads.SetEvents(recorder.Events());
            ads.LoadRewardedVideo();
            // Either answer ends the wait, ready or failed.
            EXPECT_TRUE(StepUntil([&] { return !recorder.events.empty(); }));
            sequence += ads.IsRewardedVideoAvailable() ? 'F' : '-';
            ads.ShowRewardedVideo(); // takes the loaded one, if any, so the next load asks again
            if (DesktopAdCards::ShownCard() != nullptr) {
                DesktopAdCards::ShownCard()->Close();
            }
            // The card's closing events get two frames to arrive. One that came after the recorder
            // is emptied would end the next wait before its load had answered.
            Steps(2);
        }
        return sequence;
    };
    const std::string first = fills();
    EXPECT_EQ(fills(), first);
    // Both outcomes must occur, since a provider that filled all or none of the loads would also
    // give two equal strings.
    EXPECT_NE(first.find('F'), std::string::npos) << first;
    EXPECT_NE(first.find('-'), std::string::npos) << first;
}

TEST_F(DesktopAdMediationTest, AnInterstitialCardClosesOnlyAfterItsCountdownThenReportsItsImpression) {
    DesktopAdMediation& ads = Start();
    ads.LoadInterstitial();
    ASSERT_TRUE(Until("interstitial ready"));
    ads.ShowInterstitial();
    ASSERT_TRUE(Until("interstitial shown"));
    DesktopAdCard* card = DesktopAdCards::ShownCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Kind(), AdKind::Interstitial);
    EXPECT_FALSE(card->CanClose());
    // The button exists from the start but stays inactive until the countdown is over.
    EXPECT_FALSE(card->CloseButton()->GetGameObject().ActiveSelf());

    // A second show while the card is up fails, and the card stays.
    ads.ShowInterstitial();
    ASSERT_TRUE(Until("interstitial show failed 1005"));

    // The cast drops a part frame, and the two extra frames make up for that and for rounding in
    // the summed time.
    Steps(static_cast<int>(DesktopAdCard::InterstitialCloseAfterSeconds / Frame) + 2);
    TapClose();
    ASSERT_TRUE(Until("interstitial closed"));
    EXPECT_EQ(DesktopAdCards::ShownCard(), nullptr);
    // The refused second show earns nothing: one impression for one card.
    ASSERT_EQ(recorder.impressions.size(), 1u);
    EXPECT_EQ(recorder.impressions[0].adUnit, "interstitial");
    EXPECT_EQ(recorder.impressions[0].adNetwork, DesktopAdMediation::AdNetwork);
    EXPECT_EQ(recorder.impressions[0].revenue, 0.01);
}

TEST_F(DesktopAdMediationTest, ARewardedVideoGrantsOnlyWhenWatchedToItsEnd) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        recorder = {};
        DesktopAdMediation& ads = Start();
        ads.LoadRewardedVideo();
        ASSERT_TRUE(Until("rewarded ready"));
        ads.ShowRewardedVideo();
        ASSERT_TRUE(Until("rewarded opened"));
        EXPECT_EQ(DesktopAdCards::ShownCard()->Kind(), AdKind::Rewarded);
        // One second is short of the full length. The card can be closed by then, since TapClose
        // requires a visible button, but it does not yet count as watched.
        Steps(static_cast<int>((watched ? DesktopAdCard::RewardedSeconds : 1) / Frame) + 2);
        EXPECT_EQ(DesktopAdCards::ShownCard()->IsWatched(), watched);
        TapClose();
        ASSERT_TRUE(Until("rewarded closed"));
        EXPECT_EQ(recorder.Saw("rewarded"), watched);
        // The impression is paid in both cases; only the reward depends on watching to the end.
        ASSERT_EQ(recorder.impressions.size(), 1u);
        EXPECT_EQ(recorder.impressions[0].revenue, 0.025);
    }
}

TEST_F(DesktopAdMediationTest, TheBannerShowsOnceLoadedAndDisplayedAndIsPaidOncePerLoad) {
    DesktopAdMediation& ads = Start();
    // The wish to display is remembered: once the load below is done, the banner appears without a
    // second call.
    ads.DisplayBanner();
    Steps(2);
    EXPECT_EQ(DesktopAdCards::ShownBanner(), nullptr) << "nothing loaded yet";
    ads.LoadBanner({}, AdBannerPosition::Bottom);
    ASSERT_TRUE(Until("banner loaded"));
    Steps(2);
    EXPECT_NE(DesktopAdCards::ShownBanner(), nullptr);
    // Hiding keeps the loaded banner, so the next DisplayBanner brings it back within the call and
    // without another impression.
    ads.HideBanner();
    EXPECT_EQ(DesktopAdCards::ShownBanner(), nullptr);
    ads.DisplayBanner();
    EXPECT_NE(DesktopAdCards::ShownBanner(), nullptr);
    Steps(2);
    EXPECT_EQ(recorder.impressions.size(), 1u) << "shown twice, loaded once";

    // Destroying drops the loaded banner, so displaying it again finds nothing to show.
    ads.DestroyBanner();
    ads.DisplayBanner();
    EXPECT_EQ(DesktopAdCards::ShownBanner(), nullptr);
}

} // namespace
} // namespace SdkTest
