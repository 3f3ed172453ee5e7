/*
 * Checks that object trees are built from registered templates and copied by Clone with the right
 * fields, references and placement. The component types defined here record what they held when
 * Awake ran, which lets a test tell whether values were set before or after that moment. Linked
 * and Value also hold references, and pass them to an ObjectRemap so that a copy points into its
 * own tree. Objects are made through the core fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/Templates.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;
using CoreTest::Frames;

namespace {

class Configured : public Component {
public:
    int value = 0;
    // Stays at -1 until Awake runs, so a test can tell "not awake yet" from "awake with the
    // default 0".
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

class Templating : public CoreTest::CoreFixture {
protected:
    void TearDown() override {
        // Templates are registered through static calls, not on the fixture, so one test's
        // builders would still be there for the next.
        Templates::Clear();
        CoreTest::CoreFixture::TearDown();
    }
};

TEST_F(Templating, InstantiateBuildsInsideABatchUnderTheParent) {
    // The builder receives a root that already exists and only fills it in. Its name comes from
    // the part of the template name after the slash, "UIHome".
    Templates::Register("UI/UIHome", [](GameObject& root) {
        root.GetTransform().SetLocalPosition({1, 2, 0});
        root.AddComponent<Configured>()->value = 7; // set after AddComponent, seen by Awake
        GameObject::Create("BtnPlay", &root);
    });
    auto* parent = GameObject::Create("canvas");
    parent->GetTransform().SetLocalPosition({10, 0, 0});

    GameObject* local = Templates::Instantiate("UI/UIHome", parent);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Name(), "UIHome");
    EXPECT_EQ(local->Parent(), parent);
    EXPECT_EQ(local->GetComponent<Configured>()->seenInAwake, 7);
    EXPECT_NE(local->Find("BtnPlay"), nullptr);
    // The parent stands at x 10 without turn or scale, and the builder set local x 1, so the world
    // x is 11.
    EXPECT_FLOAT_EQ(local->GetTransform().Position().x, 11);

    // With true as third argument, the position set by the builder is kept as a world position.
    // World x stays 1, so local x becomes 1 - 10 = -9.
    GameObject* world = Templates::Instantiate("UI/UIHome", parent, true);
    EXPECT_FLOAT_EQ(world->GetTransform().Position().x, 1);
    EXPECT_FLOAT_EQ(world->GetTransform().LocalPosition().x, -9);

    // The capture has to exist before the call, because the reason for the null result is only
    // found in the log.
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("UI/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("no template named 'UI/Missing'"));
}

TEST_F(Templating, InstantiatingUnderAnInactiveParentDefersAwake) {
    Templates::Register("Item", [](GameObject& root) { root.AddComponent<Configured>()->value = 3; });
    auto* cache = GameObject::Create("cache");
    cache->SetActive(false);
    GameObject* item = Templates::Instantiate("Item", cache);
    // The item is under an inactive parent, so Awake is held back even though the builder has
    // finished. Activating the parent runs it, and it then sees 3.
    EXPECT_EQ(item->GetComponent<Configured>()->seenInAwake, -1);
    cache->SetActive(true);
    EXPECT_EQ(item->GetComponent<Configured>()->seenInAwake, 3);
}

// Holds references into and out of its own tree.
class Linked : public CloneableComponent<Linked> {
public:
    Ref<GameObject> target;
    Ref<Configured> component;
    // A raw pointer next to the Ref fields, so the remap is tried on both kinds.
    Transform* node = nullptr;
    std::vector<Ref<GameObject>> many;
    bool remapped = false;

    // Runs on the copy, whose fields at first still hold the original's references. Each reference
    // field needs its own Apply call; one left out would keep pointing into the original tree.
    void RemapReferences(const ObjectRemap& remap) override {
        remap.Apply(target);
        remap.Apply(component);
        remap.Apply(node);
        remap.Apply(many);
        remapped = true;
    }
};

// Derives from Component directly, not from CloneableComponent, so Clone has no way to copy it.
class Plain : public Component {};

TEST_F(Templating, CloneRemapsReferencesIntoTheCopyAndKeepsOutsideOnes) {
    auto* outside = GameObject::Create("outside");
    auto* original = GameObject::Create("animal");
    original->GetTransform().SetLocalPosition({3, 0, 0});
    auto* head = GameObject::Create("head", original);
    auto* hidden = GameObject::Create("hidden", original);
    hidden->SetActive(false);
    hidden->SetLayer(5);
    auto* config = head->AddComponent<Configured>();
    config->value = 5;
    auto* linked = original->AddComponent<Linked>();
    linked->target = Ref<GameObject>(head);
    linked->component = Ref<Configured>(config);
    linked->node = &head->GetTransform();
    // One entry inside the tree and one outside it, so the list has to be remapped element by
    // element.
    linked->many = {Ref<GameObject>(head), Ref<GameObject>(outside)};
    original->AddComponent<Plain>();
    // Its component, node and many stay empty, so the remap also has to cope with null references
    // and an empty list.
    auto* keepsOutside = head->AddComponent<Linked>();
    keepsOutside->target = Ref<GameObject>(outside);

    LogCapture log;
    GameObject* copy = Clone(*original);
    ASSERT_NE(copy, nullptr);
    // A component that cannot be copied does not fail the clone; it is left out and named in the
    // log.
    EXPECT_TRUE(log.Contains("Plain"));
    GameObject* copyHead = copy->Find("head");
    ASSERT_NE(copyHead, nullptr);
    // Find also returns inactive children, so the copy's own active flag can be checked here.
    EXPECT_FALSE(copy->Find("hidden")->ActiveSelf());
    EXPECT_EQ(copy->Find("hidden")->Layer(), 5);
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 3);

    auto* copyLinked = copy->GetComponent<Linked>();
    ASSERT_NE(copyLinked, nullptr);
    EXPECT_NE(copyLinked, linked);
    EXPECT_TRUE(copyLinked->remapped);
    EXPECT_EQ(copyLinked->target.Get(), copyHead);
    EXPECT_EQ(copyLinked->node, &copyHead->GetTransform());
    EXPECT_EQ(copyLinked->many[0].Get(), copyHead);
    EXPECT_EQ(copyLinked->many[1].Get(), outside);
    EXPECT_EQ(copyHead->GetComponent<Linked>()->target.Get(), outside);
    // Configured cannot be cloned (a plain Component): the copy goes without it and the
    // reference keeps the original's.
    EXPECT_EQ(copyHead->GetComponent<Configured>(), nullptr);
    EXPECT_EQ(copyLinked->component.Get(), config);
    EXPECT_EQ(copy->GetComponent<Plain>(), nullptr);
    // The original is untouched.
    EXPECT_EQ(linked->target.Get(), head);
}

class Value : public CloneableComponent<Value> {
public:
    int amount = 0;
    int awakeAmount = -1;
    Ref<Value> partner;
    Ref<Value> partnerInAwake;
    // Takes a snapshot of both fields, which shows whether copying and remapping were finished
    // before Awake. Reading the fields later could not show that order.
    void Awake() override {
        awakeAmount = amount;
        partnerInAwake = partner;
    }
    void RemapReferences(const ObjectRemap& remap) override { remap.Apply(partner); }
};

TEST_F(Templating, ClonedComponentsAwakeWithCopiedFieldsAndRemappedReferences) {
    auto* original = GameObject::Create("pair");
    auto* a = original->AddComponent<Value>();
    auto* b = GameObject::Create("b", original)->AddComponent<Value>();
    a->amount = 4;
    a->partner = Ref<Value>(b);
    auto* parent = GameObject::Create("parent");
    parent->GetTransform().SetLocalPosition({100, 0, 0});

    GameObject* copy = Clone(*original, parent);
    auto* copyA = copy->GetComponent<Value>();
    auto* copyB = copy->Find("b")->GetComponent<Value>();
    EXPECT_EQ(copyA->awakeAmount, 4);
    EXPECT_EQ(copyA->partnerInAwake.Get(), copyB);
    EXPECT_EQ(copy->Parent(), parent);
    // The copy keeps its local position of 0 under the new parent, which puts it at world x 100.
    // Its old world place is not preserved.
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalPosition().x, 0);

    // Destroying the original leaves the copy's references intact.
    Object::Destroy(original);
    // A frame is run so that the check comes after the loop has had its chance to carry out the
    // destroy.
    Frames(1);
    EXPECT_EQ(copyA->partner.Get(), copyB);
}

} // namespace
