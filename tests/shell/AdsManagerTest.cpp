/*
 * Drives the advertising facade against a fake mediation kit and checks what a caller can observe:
 * callback answers, sound, overlay, banner and cooldown. A test scripts how the kit answers loads
 * and shows, makes its request through the facade, advances frames with Steps, and compares the
 * shared answers list with the expected texts. The save record and both fakes become the current
 * ones before the helper and the manager are created, and they stay in place until the base
 * fixture has been torn down. Checks made before any Steps call prove that something happened
 * inside the request itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "foundation/storage/UserData.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/AudioListener.h"
#include "platform/sdk/ads/AdMediation.h"
#include "platform/sdk/ads/AdQuality.h"
#include "services/ads/AdsIronsourceHelper.h"
#include "services/ads/AdsManager.h"

namespace ShellTest {
namespace {

using Platform::Sdk::AdKind;
using Platform::Sdk::FakeAdMediation;
using ShowAnswer = FakeAdMediation::ShowAnswer;

// The facade and the wrapper over a fake mediation kit, with the game's screen manager (for the
// soft overlay) and a save record; each callback's answers are noted as text.
class AdsManagerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Platform::Sdk::AdMediation::SetCurrent(sdk);
        Platform::Sdk::AdQuality::SetCurrent(std::make_shared<Platform::Sdk::FakeAdQuality>());
        userData = std::make_unique<Pennfold::UserData>();
        userData->SetToStatic();
        helper = GameObject::Create("AdsIronsourceHelper")->AddComponent<Velloc::Services::AdsIronsourceHelper>();
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }
    void TearDown() override {
        // The base teardown runs first, while the save record and the fakes are still installed,
        // so whatever it runs can still reach them. The two resets at the end keep one test's
        // silence or lost connection from carrying over into the next.
        ShellFixture::TearDown();
        userData.reset();
        Platform::Sdk::AdMediation::SetCurrent(nullptr);
        Platform::Sdk::AdQuality::SetCurrent(nullptr);
        Platform::AudioListener::Reset();
        Platform::Application::Reset();
    }

    // Started, with one interstitial and one rewarded video loaded.
    void StartLoaded() {
        // Two frames are enough for the fake kit to deliver both loads. A failed ASSERT leaves
        // only this helper, so the calling test would still run on.
        ads->Init("7d2c9e1f3", "player");
        Steps(2);
        ASSERT_TRUE(sdk->IsInterstitialReady());
        ASSERT_TRUE(sdk->IsRewardedVideoAvailable());
    }
    // The name goes in front of the outcome, as in "inter true", so that answers from several
    // requests can be told apart in the one list.
    AdsManager::InterstitialCallback RecordInterstitial(const std::string& name) {
        return [this, name](bool isSuccess) { answers.push_back(name + (isSuccess ? " true" : " false")); };
    }
    // The reason follows the outcome after a space only when there is one: a refusal gives "false
    // NotReachable", a plain success gives "true".
    AdsManager::RewardCallback RecordReward() {
        return [this](bool isSuccess, const std::string& text) {
            answers.push_back(std::string(isSuccess ? "true" : "false") + (text.empty() ? "" : " " + text));
        };
    }
    // Silence needs both zero volume and a paused listener, and Playing needs the reverse of both.
    // A listener restored only halfway satisfies neither check.
    static bool Silenced() { return Platform::AudioListener::Volume() == 0 && Platform::AudioListener::IsPaused(); }
    static bool Playing() { return Platform::AudioListener::Volume() == 1 && !Platform::AudioListener::IsPaused(); }
    bool Overlay() const { return manager->IsShowed(GUIName::UILoading_SoftHandler); }

    std::shared_ptr<FakeAdMediation> sdk = std::make_shared<FakeAdMediation>();
    std::unique_ptr<Pennfold::UserData> userData;
    Velloc::Services::AdsIronsourceHelper* helper = nullptr;
    AdsManager* ads = nullptr;
    std::vector<std::string> answers;
};

TEST_F(AdsManagerTest, WithAdsRemovedRequestsSucceedAtOnceAndNothingShows) {
    // Set before Init, because the banner load checked below would otherwise already have been
    // made.
    userData->SetIsRemovedAds(true);
    ads->Init("7d2c9e1f3", "player");
    Steps(2);
    EXPECT_EQ(sdk->LoadCount(AdKind::Banner), 0) << "no banner is even loaded";

    ads->ShowRewardVideoAds(RecordReward(), "revive");
    ads->ShowInterstitialAds(RecordInterstitial("inter"), "lose_game");
    // A request without a callback must be harmless; it adds nothing, which is why three
    // full-screen requests leave two answers.
    ads->ShowInterstitialAds(nullptr, "lose_game");
    ads->ShowBannerAds();
    EXPECT_EQ(answers, (std::vector<std::string>{"true Removed Ads", "inter true"}));
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(ads->AdsShowing());
    EXPECT_FALSE(ads->isShowBannerAds());
    // Runs on for a few frames to catch a show that was merely postponed.
    Steps(3);
    EXPECT_TRUE(sdk->Shows().empty());
    EXPECT_FALSE(sdk->IsBannerDisplayed());
}

// The banner shows at home and hides when asked; once ads are removed, hiding drops it for good.
TEST_F(AdsManagerTest, TheBannerShowsAndIsDroppedOnceAdsAreRemoved) {
    StartLoaded();
    EXPECT_EQ(sdk->LoadCount(AdKind::Banner), 1);
    ads->ShowBannerAds();
    EXPECT_TRUE(sdk->IsBannerDisplayed());
    EXPECT_TRUE(ads->isShowBannerAds());
    ads->HideBannerAds();
    EXPECT_FALSE(sdk->IsBannerDisplayed());
    // While ads are still enabled, hiding keeps the banner, so the next show needs no new load.
    EXPECT_EQ(sdk->BannerDestroys(), 0);

    ads->ShowBannerAds();
    userData->SetIsRemovedAds(true); // a purchase, then the store hides the banner
    ads->HideBannerAds();
    EXPECT_FALSE(sdk->IsBannerDisplayed());
    EXPECT_EQ(sdk->BannerDestroys(), 1);
    ads->ShowBannerAds();
    EXPECT_FALSE(sdk->IsBannerDisplayed());
}

TEST_F(AdsManagerTest, AnOfflineRewardedVideoFailsHidesTheOverlayAndBringsTheSoundBack) {
    // The rewarded load never answers, so no video is ready when the request comes. The connection
    // is cut only after Init, which leaves the start itself unaffected.
    sdk->Load(AdKind::Rewarded).answer = FakeAdMediation::LoadAnswer::Never;
    ads->Init("7d2c9e1f3", "player");
    Platform::Application::SetInternetReachability(Platform::NetworkReachability::NotReachable);
    Platform::LogCapture log;
    ads->ShowRewardVideoAds(RecordReward(), "revive");
    // The refusal arrives inside the call, before any frame has run.
    EXPECT_EQ(answers, (std::vector<std::string>{"false NotReachable"}));
    EXPECT_EQ(log.Count("FinishVideoRewad error : NotReachable"), 1);
    Steps(10);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(ads->AdsShowing());
}

// The sound goes at the request and comes back only when the advertisement closes, not when it
// reports its result.
TEST_F(AdsManagerTest, AudioIsSilencedFromTheRequestUntilTheClose) {
    StartLoaded();
    // Hold keeps a shown advertisement open until the test calls Finish or Close, which makes the
    // time on screen observable.
    sdk->showAnswer = ShowAnswer::Hold;
    ads->ShowRewardVideoAds(RecordReward(), "UIPause");
    EXPECT_TRUE(Silenced());
    EXPECT_TRUE(ads->AdsShowing());
    Steps(3);
    EXPECT_TRUE(Overlay());
    // Finish delivers the reward and ends the video, so one call leads to both the answer and the
    // returning sound.
    sdk->Finish();
    Steps(2);
    EXPECT_EQ(answers, (std::vector<std::string>{"true"}));
    EXPECT_TRUE(Playing());

    answers.clear();
    Steps(3);
    ads->ShowInterstitialAds(RecordInterstitial("inter"), "lose_game");
    EXPECT_TRUE(Silenced());
    Steps(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"inter true"}));
    EXPECT_TRUE(Silenced()) << "reported shown, still on screen";
    sdk->Close();
    Steps(2);
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(Overlay());
    EXPECT_FALSE(ads->AdsShowing());
}

TEST_F(AdsManagerTest, TwoInterstitialRequestsInARowReachOnlyTheSecondCallback) {
    // No frame runs between Init and the two requests, so the first is still unanswered when the
    // second replaces its callback.
    ads->Init("7d2c9e1f3", "player");
    ads->ShowInterstitialAds(RecordInterstitial("first"), "lose_game");
    ads->ShowInterstitialAds(RecordInterstitial("second"), "GMTool");
    Steps(10);
    EXPECT_EQ(answers, (std::vector<std::string>{"second true"}));
    EXPECT_TRUE(Playing());
}

// A background load failure during another advertisement neither calls the last interstitial's
// callback again nor ends the rewarded video's silence and overlay.
TEST_F(AdsManagerTest, AStaleInterstitialFailureDoesNotReachTheAdOnScreen) {
    StartLoaded();
    ads->ShowInterstitialAds(RecordInterstitial("inter"), "lose_game");
    Steps(3);
    ASSERT_EQ(answers, (std::vector<std::string>{"inter true"}));
    ASSERT_TRUE(Playing());

    // Held only from here on; the interstitial above had to close by itself for the sound to be
    // back.
    sdk->showAnswer = ShowAnswer::Hold;
    ads->ShowRewardVideoAds(RecordReward(), "revive");
    Steps(3);
    ASSERT_TRUE(Overlay());
    // A shown interstitial resets this cooldown, and counting has not been started, so a value
    // still at 7 afterwards proves that no interstitial close was handled.
    ads->CooldownIntervalAds = 7;
    sdk->FailLoad(AdKind::Interstitial, {509, "no fill"});
    Steps(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"inter true"}));
    EXPECT_TRUE(Silenced());
    EXPECT_TRUE(Overlay());
    EXPECT_FLOAT_EQ(ads->CooldownIntervalAds, 7) << "the interstitial close handler did not run";
    // Closing without Finish means the reward was not earned, hence the false answer with the
    // closed-early text.
    sdk->Close();
    Steps(2);
    EXPECT_EQ(answers.back(), std::string("false ") + Velloc::Services::AdsIronsourceHelper::ClosedEarlyText);
    EXPECT_TRUE(Playing());
}

// Without the wrapper's close handlers (a request before the start), a failed report still brings
// the sound back.
TEST_F(AdsManagerTest, AFailureWithNoCloseHandlerRestoresTheListener) {
    Platform::Application::SetInternetReachability(Platform::NetworkReachability::NotReachable);
    ads->ShowInterstitialAds(RecordInterstitial("inter"), "lose_game");
    EXPECT_EQ(answers, (std::vector<std::string>{"inter false"}));
    EXPECT_TRUE(Playing());
    ads->ShowRewardVideoAds(RecordReward(), "revive");
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(ads->AdsShowing());
    Steps(10);
    EXPECT_FALSE(Overlay());
}

TEST_F(AdsManagerTest, TheCooldownCountsScaledTimeWhileStartedAndAShownInterstitialResetsIt) {
    StartLoaded();
    Steps(50);
    EXPECT_FLOAT_EQ(ads->CooldownIntervalAds, 0) << "not counting before gameplay starts it";
    ads->StartCount = true;
    Steps(50);
    // Fifty steps make one second. Fifty more at half speed add 0.5, giving the 1.5 expected
    // below.
    EXPECT_NEAR(ads->GetCurrentTime(), 1.0f, 1e-4f);
    Platform::Time::SetTimeScale(0.5);
    Steps(50);
    Platform::Time::SetTimeScale(1);
    EXPECT_NEAR(ads->CooldownIntervalAds, 1.5f, 1e-4f);
    ads->ShowInterstitialAds(nullptr, "lose_game");
    Steps(3);
    // The three steps may count a little again after the reset, at most 0.06 seconds, so the check
    // allows up to 0.1 instead of demanding zero.
    EXPECT_LT(ads->CooldownIntervalAds, 0.1f);
    EXPECT_TRUE(ads->resetCooldownAds());
    EXPECT_FLOAT_EQ(ads->CooldownIntervalAds, 0);
}

} // namespace
} // namespace ShellTest
