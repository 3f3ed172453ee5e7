/*
 * Runs the game's start-up from its first scene to home and checks what it reports, waits for and
 * stores. Most tests put a held service in the pipeline, so the test decides when that step ends,
 * and then step frames until the home screen shows. Handlers in the input phase sample the
 * progress and the clock as each frame begins, while log captures and the saved files show which
 * path start-up took. Tests that need a second run in the same data folder clean the world and
 * start again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameManagerFixture.h"
#include "foundation/storage/UserData.h"
#include "foundation/time/TimeManager.h"
#include "gameplay/manager/LevelModelRuntimeData.h"
#include "platform/io/Files.h"
#include "shell/app/StartupSettings.h"
#include "shell/screens/UILoading.h"
#include "tests/support/EndedProcess.h"

namespace GameManagerTest {
namespace {

using Startup = GameManagerFixture;

TEST_F(Startup, EveryProgressStepReachesTheLoadingScreenThenHomeAfterAQuarterSecond) {
    LogCapture log;
    Start(HeldOptions());
    ASSERT_NE(held, nullptr);
    // Before the first frame: the loading screen's 0.
    std::vector<float> seen = {game->GetProgress()};
    // The pipeline's service moves to half way a few frames into its step, then finishes.
    int frames = 0;
    // The counter moves only in frames that begin at 0.5 or more, because the && stops before the
    // increment otherwise. The 4th such frame puts the service half way; in the 8th the first test
    // fails and the else branch releases it.
    int script = FrameLoop::AddHandler(FramePhase::Input, [this, &frames] {
        if (game->GetProgress() >= 0.5f && ++frames == 4) {
            held->progress = 0.5f;
        } else if (frames == 8) {
            held->released = true;
        }
    });
    // Each new value as each frame finds it when it begins; every value is held through at least
    // one frame's update, where the loading screen reads it.
    double fullAt = -1;
    int reader = FrameLoop::AddHandler(FramePhase::Input, [this, &seen, &fullAt] {
        float progress = game->GetProgress();
        // Only changes are kept, so a value held for many frames appears once in the list.
        if (seen.empty() || seen.back() != progress) {
            seen.push_back(progress);
        }
        if (fullAt < 0 && progress == 1.0f) {
            fullAt = Time::TimeSinceStart();
        }
    });
    bool home = StepUntil([] { return Shown(GUIName::UIHomeHandler); });
    // Both handlers refer to locals of this test, so they go before an assertion can leave it.
    FrameLoop::RemoveHandler(script);
    FrameLoop::RemoveHandler(reader);
    ASSERT_TRUE(home);

    // The service's step covers 0.5 to 0.6, so its own progress of 0.5 shows as 0.5 + 0.5 * 0.1 =
    // 0.55. The other steps move by 0.1 each, and the comparison allows for float rounding.
    const std::vector<float> expected = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.55f, 0.6f, 0.7f, 0.8f, 0.9f, 1};
    ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(seen);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Near(seen[i], expected[i])) << i << ": " << seen[i];
    }
    // The loading screen is already hidden at this point, but GetGUI still finds it.
    auto* loading = GUIManager::instance()->GetGUI<UILoading>(GUIName::UILoadingHandler);
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->tarProgress(), 1.0f);

    // Full progress is set at the end of a frame and found when the next begins; home follows
    // 0.25 s of game time after it was set.
    double homeAt = Time::TimeSinceStart();
    // The reader sees full progress up to one frame after it was set, so the measured gap is short
    // by as much as 0.02 s. It must lie from 0.23 up to but not including 0.25; 12 frames give
    // 0.24.
    EXPECT_GE(homeAt - fullAt + Frame, GameManager::HomeDelaySeconds - 1e-9);
    EXPECT_LT(homeAt - fullAt, GameManager::HomeDelaySeconds);
    EXPECT_TRUE(Shown(GUIName::UIHomeHandler));
    EXPECT_FALSE(Shown(GUIName::UILoadingHandler));
    EXPECT_TRUE(game->IsStartupDone());

    // The fixture resets Application before each test, so these values come from this start-up.
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_TRUE(Application::RunInBackground());
    EXPECT_TRUE(Application::ScreenNeverSleeps());
    EXPECT_EQ(Exactly(log, "[General] [GameManager]DoInit"), 1);
    EXPECT_EQ(log.Count("[General] [GameManager]DoInit|_gameInitializer.isInitialized"), 1);
    EXPECT_NE(game->FirebaseRemoteConfig(), nullptr);
}

TEST_F(Startup, AFailingServiceCountsAsDone) {
    LogCapture log;
    Start(HeldOptions());
    // The service looks at fails only after its wait for released ends, and no frame has run yet,
    // so both flags are in place before it throws.
    held->fails = true;
    held->released = true;
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
    EXPECT_TRUE(log.Contains("held service failed"));
}

// When the analytics service reports ready and its fetch completes (real seconds after its Init),
// against the real times at which start-up passed 0.1 and 0.2.
TEST_F(Startup, WaitsForTheOutsideServiceAreBounded) {
    // The expected ready time is the smaller of readyAfter and readyTimeout. The fetch has its own
    // bound of 5 s, counted from the moment the ready step ended and not changed by readyTimeout:
    // ready at 3 s with a fetch that never ends passes 0.2 at 3 + 5 = 8 s.
    const struct {
        const char* name;
        double readyAfter;
        double fetchedAfter;
        double readyTimeout;
        bool network;
        double passedReady; // real seconds from the first frame
        double passedFetch; // real seconds after passedReady
    } cases[] = {
        {"both at once", 0, 0, 5, true, 0, 0},
        {"never ready: the shipped 5 s", Never, Never, 5, true, 5, 5},
        {"never ready: a shorter setting", Never, Never, 2, true, 2, 5},
        {"ready late, the fetch counted from its own step", 3, Never, 5, true, 3, 5},
        {"fetch late", 0, 1, 5, true, 0, 1},
        {"no network: the fetch step ends at once", 0, Never, 5, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case clears the previous game itself. The
        // data folder is kept, and the fallback kits replace the fixture's advertising kit.
        Clean();
        if (!c.network) {
            // This has to follow Clean, which resets Application.
            Application::SetInternetReachability(NetworkReachability::NotReachable);
        }
        LogCapture log;
        PennfoldGame::Options options = HeldOptions();
        options.startupSettings = StartupSettings{c.readyTimeout};
        // ScriptedFirebase turns these times into kit timings inside Init, so they are set as soon
        // as the component exists.
        options.addFirebaseManager = [&c](GameObject& object) {
            auto* firebase = object.AddComponent<ScriptedFirebase>();
            firebase->readyAfter = c.readyAfter;
            firebase->fetchedAfter = c.fetchedAfter;
            return firebase;
        };
        Start(options);
        held->released = true;
        double began = -1;
        double ready = -1;
        double fetched = -1;
        int reader = FrameLoop::AddHandler(FramePhase::Input, [&] {
            double now = Time::RealtimeSinceStartup();
            if (began < 0) {
                began = now;
            }
            // Passing 0.1 marks the end of the ready step and passing 0.2 the end of the fetch
            // step; each is noted only the first time.
            if (ready < 0 && game->GetProgress() >= 0.1f) {
                ready = now;
            }
            if (fetched < 0 && game->GetProgress() >= 0.2f) {
                fetched = now;
            }
        });
        bool home = StepUntil([] { return Shown(GUIName::UIHomeHandler); });
        FrameLoop::RemoveHandler(reader);
        ASSERT_TRUE(home);
        // Each bound holds to within the frame waits around the step.
        EXPECT_NEAR(ready - began, c.passedReady, 3 * Frame + 1e-9);
        EXPECT_NEAR(fetched - ready, c.passedFetch, 3 * Frame + 1e-9);
        // The line belongs to a wait that ran out. A service that is ready after 3 s stays within
        // its 5 s bound and must not log it.
        EXPECT_EQ(log.Contains("[GameManager]ICheckInitFirebase|not ready"), c.readyAfter == Never);
        ASSERT_NE(game->FirebaseRemoteConfig(), nullptr);
        // A usable record is there in every case, even when the service never became ready or the
        // fetch never ended.
        EXPECT_EQ(game->FirebaseRemoteConfig()->AB_inter_start_level, 1);
    }
}

TEST_F(Startup, TheRemoteRecordIsReadFromTheServicesText) {
    PennfoldGame::Options options = HeldOptions();
    options.addFirebaseManager = [](GameObject& object) {
        auto* firebase = object.AddComponent<ScriptedFirebase>();
        // Init stores this text in the preferences before the base class starts, and the fetch
        // brings nothing newer, so the record can only come from here.
        firebase->configText = R"({"AB_inter_start_level":4,"AppsflyerInfo":{"AppKey":"abc"}})";
        return firebase;
    };
    Start(options);
    held->released = true;
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
    ASSERT_NE(game->FirebaseRemoteConfig(), nullptr);
    EXPECT_EQ(game->FirebaseRemoteConfig()->AB_inter_start_level, 4);
    EXPECT_EQ(game->FirebaseRemoteConfig()->AppsflyerInfo.AppKey, "abc");
    // The text says nothing about this group, so its field keeps the value it has without any
    // configuration.
    EXPECT_EQ(game->FirebaseRemoteConfig()->IronsourceAdsData.KeyAndroid, "7d2c9e1f3");
}

TEST_F(Startup, TheFirstOpenDateIsWrittenOnceInTheFixedForm) {
    std::string first;
    {
        LogCapture log;
        Start(HeldOptions());
        held->released = true;
        // Set before the first frame, so that the date start-up takes comes from this known time.
        TimeManager::SetGameTimeUTC(DateTime{2026, 3, 4, 5, 6, 7, 0});
        ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
        first = Pennfold::UserData::Static()->dateTimeFirstOpenApp();
        // "yyyy/MM/dd HH:mm:ss", with its own separators whatever the device culture.
        ASSERT_EQ(first.size(), 19u) << first;
        // Starting from an empty string makes each + append a character; adding the characters
        // directly would sum their codes.
        EXPECT_EQ(std::string() + first[4] + first[7] + first[10] + first[13] + first[16], "// ::") << first;
        EXPECT_TRUE(Pennfold::UserData::ParseFirstOpenDate(first).has_value()) << first;
        // The 13 characters end at the hour; minutes and seconds are left out of the comparison.
        EXPECT_EQ(first.substr(0, 13), "2026/03/04 05") << first;
        EXPECT_TRUE(log.Contains("[General] DoInit | New curDateTimeUTCNow: " + first));
        EXPECT_FALSE(log.Contains("[GameManager]DoInit|Check"));
        auto saved = Files::ReadText(_data.Path() / "Data_UserData");
        ASSERT_TRUE(saved.ok) << saved.message;
        EXPECT_NE(saved.value.find(first), std::string::npos);
    }
    // The next run reads the record back and keeps the date.
    Clean();
    LogCapture log;
    Start(HeldOptions());
    held->released = true;
    // A date written again would begin with 2030, so an unchanged value proves that the saved one
    // was kept.
    TimeManager::SetGameTimeUTC(DateTime{2030, 1, 1, 0, 0, 0, 0});
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
    EXPECT_EQ(Pennfold::UserData::Static()->dateTimeFirstOpenApp(), first);
    EXPECT_TRUE(log.Contains("[General] [GameManager]DoInit|dateTimeFirstOpenApp:" + first));
    EXPECT_TRUE(log.Contains("[General] [GameManager]DoInit|Check"));
    EXPECT_FALSE(log.Contains("New curDateTimeUTCNow"));
}

TEST_F(Startup, TemporaryFilesOfSavesAKilledRunLeftAreRemovedBeforeTheRecordLoads) {
    // The name carries the id of a process that has ended, which marks the file as left behind and
    // not as a save still being written.
    const std::filesystem::path left =
        _data.Path() / (".Data_UserData.tmp-" + std::to_string(TestSupport::EndedProcessId()) + "-4");
    // The content stops in the middle of a value, as an interrupted write would leave it.
    ASSERT_TRUE(Files::WriteAtomic(left, std::string("{\"_isRemovedAds\":tr")).ok);
    LogCapture log;
    Start(HeldOptions());
    // No frame has been stepped, so the removal must happen within Start itself.
    EXPECT_FALSE(Files::IsFile(left));
    EXPECT_TRUE(log.Contains("[FilesManager] removed 1 temporary file left by interrupted saves in \"" +
                             _data.Path().string() + "\""));
}

TEST_F(Startup, TheShippedServicesComeUpAndTheFirstLevelIsChosen) {
    LogCapture log;
    // Without addServices the game brings its own module services; held stays null and there is
    // nothing to release.
    PennfoldGame::Options options;
    options.timeServiceSettings = TimeServiceSettings{};
    options.timeServiceSettings->address.clear();
    Start(options);
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
    ASSERT_NE(PennfoldGame::Assets(), nullptr);
    EXPECT_NE(PennfoldGame::Assets()->levelModelRuntimeData->curLevelModel(), nullptr);
}

// A plain test without the fixture, as it only loads the settings and starts no game. The timed
// cases above pass their own bounds, so this is the check that ties 5 s to the shipped settings.
TEST(StartupSettingsFile, ShipsTheFiveSecondBound) {
    EXPECT_DOUBLE_EQ(StartupSettings::Load().serviceReadyTimeoutSeconds, 5);
}

} // namespace
} // namespace GameManagerTest
