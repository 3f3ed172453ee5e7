// The frame loop stops calling the per-frame hooks of component types that leave them out; what
// it learns is about the dynamic type, so a derived type that has the hook keeps getting it.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;

namespace {

class Plain : public Component {};

class Ticking : public Plain {
public:
    int updates = 0;
    int lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};

class LateOnly : public Component {
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

class DisablesOthersOnUpdate : public Component {
public:
    Component* other = nullptr;
    void Update() override {
        if (other != nullptr) {
            other->SetEnabled(false);
        }
    }
};

using UpdateHooks = CoreTest::CoreFixture;

TEST_F(UpdateHooks, ATypeLearnedToHaveNoUpdateLeavesItsDerivedTypesTheirs) {
    GameObject::Create("plain")->AddComponent<Plain>();
    CoreTest::Frames(2); // the plain type is now known to have neither hook

    auto* ticking = GameObject::Create("ticking")->AddComponent<Ticking>();
    auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
    GameObject::Create("another plain")->AddComponent<Plain>();
    CoreTest::Frames(3);
    EXPECT_EQ(ticking->updates, 3);
    EXPECT_EQ(ticking->lateUpdates, 3);
    EXPECT_EQ(late->lateUpdates, 3);

    // Disabled and enabled again, the hooks come back.
    ticking->SetEnabled(false);
    CoreTest::Frames(1);
    ticking->SetEnabled(true);
    CoreTest::Frames(2);
    EXPECT_EQ(ticking->updates, 5);
    EXPECT_EQ(late->lateUpdates, 6);
}

TEST_F(UpdateHooks, AComponentDisabledByAnEarlierUpdateIsNotCalledInThatFrame) {
    auto* first = GameObject::Create("first")->AddComponent<DisablesOthersOnUpdate>();
    auto* ticking = GameObject::Create("ticking")->AddComponent<Ticking>();
    CoreTest::Frames(1);
    ASSERT_EQ(ticking->updates, 1);
    first->other = ticking;
    CoreTest::Frames(1);
    EXPECT_EQ(ticking->updates, 1);
    EXPECT_EQ(ticking->lateUpdates, 1);
}

} // namespace
