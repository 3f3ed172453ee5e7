// World placement is kept between reads; these tests move nodes after a read and check that the
// kept values are those an uncached walk up the chain gives.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;

namespace {

// The world values computed from the local values alone, parent by parent.
Quaternion RotationUpTheChain(const Transform& node) {
    // Each ancestor's rotation is multiplied on the left, giving top * middle * leaf for the leaf.
    // Quaternion products depend on order, so swapping the factors would give another rotation.
    Quaternion rotation = node.LocalRotation();
    for (const Transform* at = node.Parent(); at != nullptr; at = at->Parent()) {
        rotation = at->LocalRotation() * rotation;
    }
    return rotation;
}

// Multiplies the scales axis by axis and leaves rotation out, which is the value LossyScale is
// compared with. With top at {2, 3, 0.5} and the rest at 1, the leaf gets {2, 3, 0.5}.
Vector3 ScaleUpTheChain(const Transform& node) {
    Vector3 scale = node.LocalScale();
    for (const Transform* at = node.Parent(); at != nullptr; at = at->Parent()) {
        scale = Vector3::Scale(at->LocalScale(), scale);
    }
    return scale;
}

// Takes just one step itself: the parent's TransformPoint carries the point through the rest of
// the chain. A root's local position is already its world position.
Vector3 PositionUpTheChain(const Transform& node) {
    const Transform* parent = node.Parent();
    return parent != nullptr ? parent->TransformPoint(node.LocalPosition()) : node.LocalPosition();
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // q and -q are the same turn.
    const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z + actual.w * expected.w;
    // The dot product of two unit quaternions is 1 or -1 when they describe the same turn, and
    // fabs folds both into 1.
    EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f);
}

// Holds a three-level chain, top, middle and leaf, and a second root, other, to move nodes to. The
// leaf is the node that gets checked, since a change to either ancestor must reach it.
class TransformCache : public CoreTest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        top = GameObject::Create("top");
        middle = GameObject::Create("middle", top);
        leaf = GameObject::Create("leaf", middle);
        other = GameObject::Create("other");
        other->GetTransform().SetLocalPosition({-4, 1, 2});
        // An offset and a turn unlike top's, so a leaf that kept its old placement after a change
        // of parent would be noticed.
        other->GetTransform().SetLocalEulerAngles({0, 45, 0});
        top->GetTransform().SetLocalPosition({1, 2, 3});
        middle->GetTransform().SetLocalEulerAngles({0, 90, 0});
        middle->GetTransform().SetLocalPosition({0, 0, 5});
        leaf->GetTransform().SetLocalPosition({2, 0, 0});
    }

    // Reads the leaf (so its world values are kept), then compares them with a walk up the chain.
    void ExpectLeafMatchesItsChain() {
        const Transform& node = leaf->GetTransform();
        ExpectNear(node.Position(), PositionUpTheChain(node));
        ExpectSameRotation(node.Rotation(), RotationUpTheChain(node));
        ExpectNear(node.LossyScale(), ScaleUpTheChain(node));
    }

    GameObject* top = nullptr;
    GameObject* middle = nullptr;
    GameObject* leaf = nullptr;
    GameObject* other = nullptr;
};

TEST_F(TransformCache, WorldValuesFollowEveryChangeMadeAfterTheyWereRead) {
    // The steps build on each other and must stay in this order. For example, "leaf moved back
    // under middle" follows the step that made the leaf a root, and by the last step middle is a
    // child of other, so other's local values apply twice along the leaf's chain.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"top moved", [&] { top->GetTransform().SetLocalPosition({7, -1, 0}); }},
        {"top turned", [&] { top->GetTransform().SetLocalEulerAngles({30, 0, 10}); }},
        {"top scaled", [&] { top->GetTransform().SetLocalScale({2, 3, 0.5f}); }},
        {"middle turned by a quaternion", [&] { middle->GetTransform().SetLocalRotation(Quaternion::Euler({0, 0, 90})); }},
        {"middle placed in the world", [&] { middle->GetTransform().SetPosition({10, 10, 10}); }},
        {"leaf placed in the world", [&] { leaf->GetTransform().SetPosition({-3, 0, 8}); }},
        {"leaf turned in the world", [&] { leaf->GetTransform().SetEulerAngles({0, 180, 0}); }},
        {"middle moved under another root", [&] { middle->SetParent(other, false); }},
        {"leaf moved under a root keeping its place", [&] { leaf->SetParent(other, true); }},
        {"leaf made a root", [&] { leaf->SetParent(nullptr, false); }},
        {"leaf moved back under middle", [&] { leaf->SetParent(middle, false); }},
        {"the new parent moved", [&] { middle->GetTransform().SetLocalPosition({0, 4, 0}); }},
        {"local values copied from another node", [&] { middle->GetTransform().CopyLocalFrom(other->GetTransform()); }},
    };
    // This first check also fills the kept values. Each later check fills them again, so every
    // change meets a leaf that has something stale to throw away.
    ExpectLeafMatchesItsChain();
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        ExpectLeafMatchesItsChain();
    }
}

TEST_F(TransformCache, WorldPlacementVersionMovesWithAParentButNotWithTheSameValueAgain) {
    Transform& node = leaf->GetTransform();
    (void)node.Position();
    // Taken after a read, so the version belongs to a placement that is up to date.
    const std::uint64_t read = node.WorldVersion();

    top->GetTransform().SetLocalPosition(top->GetTransform().LocalPosition());
    // The angles are read back from the node before being set, so the version holds still only if
    // that round trip counts as the same rotation.
    middle->GetTransform().SetLocalEulerAngles(middle->GetTransform().LocalEulerAngles());
    EXPECT_EQ(node.WorldVersion(), read) << "setting a value a node already has changes nothing";

    top->GetTransform().SetLocalPosition({0, 0, 1});
    // Asked before the position is read again, so the version must show the move without help from
    // a new read. Only growth is required, not a step of a certain size.
    EXPECT_GT(node.WorldVersion(), read) << "a grandparent's move makes the kept placement stale";
    ExpectLeafMatchesItsChain();
}

} // namespace
