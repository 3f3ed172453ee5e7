/*
 * Checks the singleton bases and the tagged log. They differ in how they treat a second instance:
 * MonoSingleton keeps the first and destroys the newcomer's object, SceneSingleton switches to the
 * latest, and ScriptableSingleton has no component at all but loads its value through a loader set
 * beforehand. The component tests start from an empty world, since an instance left from another
 * test would be taken for the first one.
 */
#include <gtest/gtest.h>

#include "foundation/log/LogV2.h"
#include "foundation/singleton/MonoSingleton.h"
#include "foundation/singleton/SceneSingleton.h"
#include "foundation/singleton/ScriptableSingleton.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace Platform;

namespace Testing {
// Each class has its own instance(), and its qualified name appears in the log as
// "Testing.Manager".
class Manager : public Tovrik::Singleton::MonoSingleton<Manager> {};
class ChildManager : public Tovrik::Singleton::MonoSingleton<ChildManager> {};
class Board : public Tovrik::Singleton::SceneSingleton<Board> {};
struct Settings {
    int value = 0;
};
} // namespace Testing

namespace {

class Singletons : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
    }
    void TearDown() override { World::Instance().Reset(); }
};

TEST_F(Singletons, FirstMonoSingletonStaysAndDuplicateIsDestroyedThatFrame) {
    LogCapture log;
    // Reading instance() does not create anything; the component has to be added by someone.
    EXPECT_EQ(Testing::Manager::instance(), nullptr);
    auto* first = GameObject::Create("first")->AddComponent<Testing::Manager>();
    auto* secondObject = GameObject::Create("second");
    auto* second = secondObject->AddComponent<Testing::Manager>();
    // Unlike the raw pointer, this handle reads as null once the object is destroyed, so it can
    // still be compared after the step.
    Ref<GameObject> secondHandle(secondObject);

    EXPECT_EQ(Testing::Manager::instance(), first);
    EXPECT_TRUE(log.Contains("[MonoSingleton] - (Testing.Manager) | Awake!"));
    // The hash code is read before the frame step, while the duplicate is still alive.
    EXPECT_TRUE(log.Contains("[MonoSingleton] - (Testing.Manager) | != null | Destroy GameObject - HashCode: " +
                             std::to_string(second->GetHashCode())));
    EXPECT_EQ(first->GetGameObject().SceneId(), World::SurvivingSceneId);
    // Destruction takes effect with the frame, not at the moment of the Destroy call.
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(secondHandle, nullptr);
    EXPECT_EQ(Testing::Manager::instance(), first);

    // A destroyed instance reads as none; the next one made registers.
    Object::Destroy(&first->GetGameObject());
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(Testing::Manager::instance(), nullptr);
    auto* next = GameObject::Create("next")->AddComponent<Testing::Manager>();
    EXPECT_EQ(Testing::Manager::instance(), next);
}

TEST_F(Singletons, MonoSingletonOnAChildIsNotMarkedToSurvive) {
    auto* root = GameObject::Create("root");
    auto* manager = GameObject::Create("child", root)->AddComponent<Testing::ChildManager>();
    EXPECT_EQ(Testing::ChildManager::instance(), manager);
    // Only a singleton on a root object moves to the surviving scene; here the root stays in the
    // active one.
    EXPECT_EQ(root->SceneId(), World::Instance().ActiveSceneId());
}

TEST_F(Singletons, SceneSingletonLastCreatedWinsWithoutError) {
    LogCapture log;
    auto* first = GameObject::Create("a")->AddComponent<Testing::Board>();
    auto* second = GameObject::Create("b")->AddComponent<Testing::Board>();
    EXPECT_EQ(Testing::Board::instance(), second);
    EXPECT_TRUE(log.Contains("[SceneSingleton] - (Testing.Board) Awake | HashCode: " +
                             std::to_string(first->GetHashCode())));
    // Replacing the instance is normal for this base, so no line may have the error level.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

TEST(ScriptableSingleton, LoadsByClassNameAndRetriesWhenMissing) {
    int loads = 0;
    bool present = false;
    // The loader receives the class name without its namespace and may return null, which stands
    // for a missing asset.
    Tovrik::Singleton::ScriptableSingleton<Testing::Settings>::SetLoader([&](const std::string& path) {
        ++loads;
        EXPECT_EQ(path, "Settings");
        return present ? std::make_unique<Testing::Settings>(Testing::Settings{7}) : nullptr;
    });
    EXPECT_EQ(Tovrik::Singleton::ScriptableSingleton<Testing::Settings>::instance(), nullptr);
    present = true;
    ASSERT_NE(Tovrik::Singleton::ScriptableSingleton<Testing::Settings>::instance(), nullptr);
    EXPECT_EQ(Tovrik::Singleton::ScriptableSingleton<Testing::Settings>::instance()->value, 7);
    // The null result was not kept, so the second request loaded again. The third was answered
    // from the kept value of 7, which leaves two loads.
    EXPECT_EQ(loads, 2);
}

TEST(LogV2, WritesTagThenMessage) {
    LogCapture log;
    LogV2::General::Log("");
    LogV2::ModuleHelp::LogWarning("low");
    LogV2::MapItem::LogError("bad");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    // An empty message still writes the tag and the space after it.
    EXPECT_EQ(lines[0].text, "[General] ");
    EXPECT_EQ(lines[1].text, "[ModuleHelp] low");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "[MapItem] bad");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
}

} // namespace
