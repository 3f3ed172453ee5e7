/*
 * Checks how SceneManager loads scenes that are registered as functions building their objects.
 * The tests start a load, step frames, and read the operation's progress, the active scene name
 * and the hooks that the scene objects write to g_hooks. An asynchronous load takes three frames
 * here: two bring progress to 0.9, and the third ends the old scene and builds the new one.
 * LoadScene does the same before it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;
using CoreTest::Frames;

namespace {

std::vector<std::string> g_hooks;

class Hooks : public Component {
public:
    explicit Hooks(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { g_hooks.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_hooks.push_back(_tag + ".OnEnable"); }
    void Start() override { g_hooks.push_back(_tag + ".Start"); }
    // OnDisable is not recorded, so ending a scene shows up as OnDestroy alone.
    void OnDestroy() override { g_hooks.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class Scenes : public CoreTest::CoreFixture {
protected:
    void SetUp() override {
        CoreTest::CoreFixture::SetUp();
        g_hooks.clear();
        SceneManager::Register("Home", [] { GameObject::Create("home")->AddComponent<Hooks>("home"); });
        SceneManager::Register("GamePlay", [] {
            auto* board = GameObject::Create("board");
            board->AddComponent<Hooks>("board");
            GameObject::Create("cell", board)->AddComponent<Hooks>("cell");
            GameObject::Create("clock")->AddComponent<Hooks>("clock");
        });
    }
    void TearDown() override {
        // The names are held by SceneManager and not by the fixture, so they are taken out again
        // here.
        SceneManager::Unregister("Home");
        SceneManager::Unregister("GamePlay");
        CoreTest::CoreFixture::TearDown();
    }
};

TEST_F(Scenes, ALoadEndsTheOldSceneThenCreatesEveryObjectBeforeAnyStart) {
    ASSERT_TRUE(SceneManager::LoadScene("Home"));
    Frames(1);
    // Drops the hooks from building Home, so the list begins with the end of that scene.
    g_hooks.clear();

    auto load = SceneManager::LoadSceneAsync("GamePlay");
    Frames(3);
    ASSERT_TRUE(load->IsDone());
    // The old scene is destroyed before the new objects awake, and every Awake and OnEnable comes
    // before the first Start, in creation order.
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"home.OnDestroy", "board.Awake", "board.OnEnable", "cell.Awake",
                                                 "cell.OnEnable", "clock.Awake", "clock.OnEnable", "board.Start",
                                                 "cell.Start", "clock.Start"}));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
}

TEST_F(Scenes, ProgressIsHeldAtNineTenthsUntilActivationIsAllowed) {
    SceneManager::LoadScene("Home");
    auto load = SceneManager::LoadSceneAsync("GamePlay");
    load->SetAllowSceneActivation(false);
    int completions = 0;
    load->OnCompleted([&](SceneLoadOperation& op) {
        ++completions;
        EXPECT_FLOAT_EQ(op.Progress(), 1.0f);
    });
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        // Read before each step, so the values belong to 0, 1, 2, 3 and 4 frames; from the second
        // frame on the load is held at 0.9.
        progress.push_back(load->Progress());
        Frames(1);
    }
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.45f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
    // While activation is held back, the new scene's objects have not been created and Home stays
    // as it was.
    EXPECT_NE(World::Instance().Roots()[0]->Name(), "board");

    load->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
    int late = 0;
    // A handler added after completion is called at once, so late subscribers do not miss it.
    load->OnCompleted([&](SceneLoadOperation&) { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(Scenes, OnlyRootsMarkedToSurviveOutliveALoad) {
    SceneManager::LoadScene("Home");
    auto* manager = GameObject::Create("manager");
    auto* managerChild = GameObject::Create("screens", manager);
    // The mark on the root covers its children as well, so the child survives without being
    // marked.
    DontDestroyOnLoad(*manager);
    auto* plain = GameObject::Create("plain");
    auto* nested = GameObject::Create("nested", plain);
    LogCapture log;
    DontDestroyOnLoad(*nested); // refused: not a root
    EXPECT_TRUE(log.Contains("only root objects survive"));
    Ref<GameObject> managerRef(manager), childRef(managerChild), plainRef(plain), nestedRef(nested);

    SceneManager::LoadScene("GamePlay");
    EXPECT_TRUE(managerRef);
    EXPECT_TRUE(childRef);
    // The references are empty right after the call, with no frame stepped in between.
    EXPECT_EQ(plainRef, nullptr);
    EXPECT_EQ(nestedRef, nullptr);
    // The mark is not used up by one load: the manager also outlives this second one.
    SceneManager::LoadScene("Home");
    EXPECT_TRUE(managerRef);
    EXPECT_EQ(World::Instance().Roots().size(), 2u); // manager and home
}

TEST_F(Scenes, LoadsRunOneAfterAnotherAndUnknownScenesFail) {
    LogCapture log;
    auto missing = SceneManager::LoadSceneAsync("Nowhere");
    // An unknown name still gives an operation to query, already done and failed, so callers need
    // not step frames to find out.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));

    auto first = SceneManager::LoadSceneAsync("GamePlay");
    auto second = SceneManager::LoadSceneAsync("Home");
    Frames(3);
    EXPECT_TRUE(first->IsDone());
    // The second load is queued and makes no progress until the first is done, then needs three
    // frames of its own.
    EXPECT_FLOAT_EQ(second->Progress(), 0.0f);
    Frames(3);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Home");
}

} // namespace
