/*
 * Drives scene changes between home and gameplay through a game that has already completed its
 * real start-up. Each test begins on the home screen, calls the game's scene methods without
 * waiting for their tasks, and then steps frames until no change is in progress. What happened on
 * the way is gathered by frame handlers and a log capture, and the final state is read from the
 * scene manager and the shown screens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameManagerFixture.h"
#include "gameplay/rules/GameplayController.h"
#include "shell/screens/UILoading.h"

namespace GameManagerTest {
namespace {

class Scenes : public GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        Start(HeldOptions());
        // Start has already filled held through the addServices option; releasing it here lets
        // start-up run through to home.
        held->released = true;
        ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
        _gui = GUIManager::instance();
    }
    // The loading bar's progress function values read each frame until the change is over.
    std::vector<float> LoadingValuesUntilDone() {
        std::vector<float> values;
        int reader = FrameLoop::AddHandler(FramePhase::Update, [&values] {
            auto* loading = GUIManager::instance()->GetGUI<UILoading>(GUIName::UILoadingHandler);
            if (Shown(GUIName::UILoadingHandler) && loading != nullptr && loading->data()) {
                values.push_back(loading->data()->GetProgress());
            }
        });
        // The limit is 200 frames of 0.02 s, or 4 s of game time. The result is dropped, so
        // callers check IsChangingScene themselves.
        StepUntil([this] { return !game->IsChangingScene(); }, 200);
        // The handler writes to the local vector by reference and must be gone before this method
        // returns.
        FrameLoop::RemoveHandler(reader);
        return values;
    }

    // The manager as it was at home, kept to prove that the same object survives the scene load.
    GUIManager* _gui = nullptr;
};

TEST_F(Scenes, PlayLoadsTheGameplaySceneBehindTheLoadingScreenAndASecondCallIsIgnored) {
    LogCapture log;
    // No frame runs between these calls: the first one claims the change at once, and the other
    // two must be turned away while it holds.
    game->DoPlay().Forget();
    game->DoPlay().Forget();
    game->DoGoHome().Forget();
    EXPECT_TRUE(game->IsChangingScene());
    EXPECT_FALSE(Shown(GUIName::UIHomeHandler));
    EXPECT_TRUE(Shown(GUIName::UILoadingHandler));

    std::vector<float> values = LoadingValuesUntilDone();
    EXPECT_FALSE(game->IsChangingScene());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
    EXPECT_NE(Pennfold::Gameplay::GameplayController::instance(), nullptr);
    // The bar shows the held load as load progress / 0.9: 0.45 reads as half, 0.9 as full
    // (and the activated load above it, which the screen clamps).
    EXPECT_NE(std::find_if(values.begin(), values.end(), [](float v) { return Near(v, 0.5f); }), values.end())
        << ::testing::PrintToString(values);
    EXPECT_GE(values.back(), 1.0f) << ::testing::PrintToString(values);
    // The loading screen stays for the level flow to take down; the long-lived managers stay.
    EXPECT_TRUE(Shown(GUIName::UILoadingHandler));
    EXPECT_EQ(GUIManager::instance(), _gui);
    EXPECT_EQ(GameManager::instance(), game);

    // Only whole lines count here, so the longer "DoPlay|ignored" line is not mistaken for a
    // second start.
    EXPECT_EQ(Exactly(log, "[General] [GameManager]DoPlay"), 1);
    EXPECT_EQ(log.Count("[General] [GameManager]DoLoadScene|sceneName:GamePlay"), 1);
    EXPECT_EQ(log.Count("[GameManager]DoPlay|ignored"), 1);
    EXPECT_EQ(log.Count("[GameManager]DoGoHome|ignored"), 1);
}

TEST_F(Scenes, HomeLoadsTheEmptySceneThenShowsHomeAQuarterSecondLater) {
    game->DoPlay().Forget();
    ASSERT_TRUE(StepUntil([this] { return !game->IsChangingScene(); }, 200));
    LogCapture log;
    game->DoGoHome().Forget();
    game->DoGoHome().Forget();
    game->DoPlay().Forget();

    double loadedAt = -1;
    double homeAt = -1;
    int watcher = FrameLoop::AddHandler(FramePhase::Update, [&] {
        if (loadedAt < 0 && SceneManager::ActiveSceneName() == "SceneEmpty") {
            loadedAt = Time::TimeSinceStart();
            EXPECT_TRUE(Shown(GUIName::UILoadingHandler));
        }
        if (homeAt < 0 && Shown(GUIName::UIHomeHandler)) {
            homeAt = Time::TimeSinceStart();
        }
    });
    bool done = StepUntil([this] { return !game->IsChangingScene(); }, 200);
    // Removed before the assertion, which may leave the test while the handler still refers to its
    // locals.
    FrameLoop::RemoveHandler(watcher);
    ASSERT_TRUE(done);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneEmpty");
    EXPECT_EQ(Pennfold::Gameplay::GameplayController::instance(), nullptr);
    ASSERT_GE(loadedAt, 0);
    // Both times are taken once per frame, so home may be seen up to one frame late: with 0.25 s
    // and 0.02 s frames the gap lies between 0.25 and 0.27, which 13 frames (0.26) meet.
    EXPECT_GE(homeAt - loadedAt, GameManager::HomeDelaySeconds - 1e-9);
    EXPECT_LT(homeAt - loadedAt, GameManager::HomeDelaySeconds + Frame + 1e-9);
    EXPECT_TRUE(Shown(GUIName::UIHomeHandler));
    EXPECT_FALSE(Shown(GUIName::UILoadingHandler));
    EXPECT_EQ(Exactly(log, "[General] [GameManager]DoGoHome"), 1);
    EXPECT_EQ(log.Count("[GameManager]DoGoHome|ignored"), 1);
    EXPECT_EQ(log.Count("[GameManager]DoPlay|ignored"), 1);
    EXPECT_EQ(log.Count("DoLoadScene|sceneName:SceneEmpty"), 1);
}

TEST_F(Scenes, AMissingSceneGoesBackHomeInsteadOfHoldingTheLoadingScreen) {
    LogCapture log;
    SceneManager::Unregister("GamePlay");
    game->DoPlay().Forget();
    // Two frames are 0.04 s, so this way home does not wait out the quarter second.
    Steps(2);
    EXPECT_FALSE(game->IsChangingScene());
    EXPECT_TRUE(Shown(GUIName::UIHomeHandler));
    EXPECT_FALSE(Shown(GUIName::UILoadingHandler));
    EXPECT_TRUE(log.Contains("[GameManager]DoLoadScene|no scene named GamePlay"));
}

} // namespace
} // namespace GameManagerTest
