/*
 * Checks the life cycle of objects and components: the order of their hooks, late activation,
 * deferred destruction and reparenting. Recorder writes each hook it receives to g_calls under its
 * tag, and the tests compare that list with the expected order after stepping frames. The list is
 * shared by the whole file, so SetUp has to empty it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { g_calls.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_calls.push_back(_tag + ".OnEnable"); }
    void Start() override { g_calls.push_back(_tag + ".Start"); }
    void Update() override { g_calls.push_back(_tag + ".Update"); }
    void OnDisable() override { g_calls.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
};

class Early : public Recorder {
public:
    Early() : Recorder("early") {}
    // Sorts before a plain Recorder, which lets the batch test tell execution order from creation
    // order.
    int ExecutionOrder() const override { return -100; }
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        // Cleared after the world reset, so that no entry recorded up to this point counts in the
        // test.
        g_calls.clear();
    }
    void TearDown() override { World::Instance().Reset(); }
};

TEST_F(ObjectModel, BatchRunsEveryCreationBeforeAnyStartAndHonoursExecutionOrder) {
    {
        // The hooks are held back until the batch goes out of scope, which is why the list is
        // still empty at the end of this block.
        ActivationBatch batch;
        auto* a = GameObject::Create("a");
        a->AddComponent<Recorder>("a");
        auto* b = GameObject::Create("b", a);
        b->AddComponent<Early>();
        EXPECT_TRUE(g_calls.empty());
    }
    FrameLoop::Step(1.0 / 60);
    // Early comes first although its object was created second and is a child of the other. Awake
    // and OnEnable run as a pair for each component, then every Start runs before the first
    // Update.
    std::vector<std::string> expected{"early.Awake", "early.OnEnable", "a.Awake",  "a.OnEnable",
                                      "early.Start", "a.Start",        "early.Update", "a.Update"};
    EXPECT_EQ(g_calls, expected);
}

TEST_F(ObjectModel, InactiveObjectsAwakeWhenFirstActivated) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent);
    // The child was never deactivated itself; its inactive parent alone holds back Awake.
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(ObjectModel, DestroyIsDeferredAndHandlesReadNone) {
    auto* object = GameObject::Create("doomed");
    auto* recorder = object->AddComponent<Recorder>("d");
    Ref<GameObject> handle(object);
    Ref<Recorder> componentHandle(recorder);
    FrameLoop::Step(1.0 / 60);
    g_calls.clear();

    Object::Destroy(object);
    // Destroy disables the object at once, but it stays in memory until the next step, so the raw
    // pointer may still be used here.
    EXPECT_FALSE(object->ActiveInHierarchy());
    EXPECT_TRUE(handle);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnDisable"}));
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(componentHandle, nullptr);
    // The handle compares equal to nullptr, yet still knows that it once pointed at an object.
    EXPECT_TRUE(handle.IsDestroyed());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"}));
    EXPECT_TRUE(World::Instance().Roots().empty());
}

TEST_F(ObjectModel, ReparentKeepsWorldPlacement) {
    auto* parent = GameObject::Create("parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto* child = GameObject::Create("child");
    child->GetTransform().SetLocalPosition({10, 4, 0});
    child->SetParent(parent, true);
    Vector3 world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 4, 1e-4);
    // The world offset from the parent is (0, 4); turned back by 90 degrees it is (4, 0), and
    // divided by the scale of 2 it gives (2, 0).
    Vector3 local = child->GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 2, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
    // With false the local values are kept instead, so the local x of 2 becomes the world x.
    child->SetParent(nullptr, false);
    EXPECT_NEAR(child->GetTransform().Position().x, 2, 1e-4);
}

} // namespace
