// Colliders keep their world boxes between ray casts and the ray cast skips boxes it cannot
// reach; these tests move things after a cast and compare against freshly made colliders, and
// compare the ray cast with a plain test of every box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Physics.h"

using namespace Platform;

namespace {

// Empties the world around each test, because a ray cast and EveryBox both go through all enabled
// colliders and one left over would take part.
class RaycastCache : public ::testing::Test {
protected:
    void SetUp() override { World::Instance().Reset(); }
    void TearDown() override { World::Instance().Reset(); }

    // The collider's box as a new collider on a new chain with the same local values gives it.
    static Bounds FreshBounds(const BoxCollider& collider) {
        // Walks up from the collider and puts each parent in front, so the root ends up first: an
        // item under a board gives board, item.
        std::vector<const Transform*> chain;
        for (const Transform* at = &collider.GetTransform(); at != nullptr; at = at->Parent()) {
            chain.insert(chain.begin(), at);
        }
        GameObject* root = nullptr;
        GameObject* at = nullptr;
        // Each twin is created under the one before it, the first with no parent. The root is
        // remembered so that one destroy at the end removes the whole chain.
        for (const Transform* node : chain) {
            at = GameObject::Create("twin", at);
            // Only local values are copied, so the new nodes have to work out their world values
            // themselves and cannot inherit an outdated one.
            at->GetTransform().CopyLocalFrom(*node);
            root = root != nullptr ? root : at;
        }
        // The last node made stands for the collider's own object. The chain holds at least that
        // node, so this is not null.
        auto* twin = at->AddComponent<BoxCollider>();
        twin->SetCenter(collider.Center());
        twin->SetSize(collider.Size());
        // Taken as a copy, since the twin is destroyed before the function returns. It has to be
        // gone by then, or the next cast would meet it as well.
        const Bounds bounds = twin->WorldBounds();
        Object::DestroyImmediate(root);
        return bounds;
    }

    static void ExpectSameBounds(const Bounds& actual, const Bounds& expected) {
        EXPECT_NEAR(actual.center.x, expected.center.x, 1e-4f);
        EXPECT_NEAR(actual.center.y, expected.center.y, 1e-4f);
        EXPECT_NEAR(actual.center.z, expected.center.z, 1e-4f);
        EXPECT_NEAR(actual.size.x, expected.size.x, 1e-4f);
        EXPECT_NEAR(actual.size.y, expected.size.y, 1e-4f);
        EXPECT_NEAR(actual.size.z, expected.size.z, 1e-4f);
    }
};

TEST_F(RaycastCache, KeptBoxesFollowEveryChangeMadeAfterACast) {
    GameObject* board = GameObject::Create("board");
    GameObject* item = GameObject::Create("item", board);
    GameObject* elsewhere = GameObject::Create("elsewhere");
    elsewhere->GetTransform().SetLocalPosition({5, 0, -5});
    item->GetTransform().SetLocalPosition({1, 0, 2});
    auto* collider = item->AddComponent<BoxCollider>();
    collider->SetSize({1, 1, 3});

    // The changes build on each other, so their order matters. The item starts at (1, 0, 2); "item
    // moved" puts it at (3, 0, 4), and "board moved" then shifts its box centre to (1, 1, 4).
    // Between them they touch the item, its parent, the collider's own values and the parent link.
    // The last one moves the new root, so a box still tied to the old board would be caught.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"item moved", [&] { item->GetTransform().SetLocalPosition({3, 0, 4}); }},
        {"board moved", [&] { board->GetTransform().SetLocalPosition({-2, 1, 0}); }},
        {"board turned a right angle", [&] { board->GetTransform().SetLocalEulerAngles({0, 90, 0}); }},
        {"board scaled", [&] { board->GetTransform().SetLocalScale({2, 1, 0.5f}); }},
        {"item turned", [&] { item->GetTransform().SetLocalEulerAngles({0, 0, 90}); }},
        {"centre moved", [&] { collider->SetCenter({0, 0.5f, 0}); }},
        {"box resized", [&] { collider->SetSize({2, 2, 2}); }},
        {"item moved under another root", [&] { item->SetParent(elsewhere, false); }},
        {"that root moved", [&] { elsewhere->GetTransform().SetPosition({0, 0, 9}); }},
    };
    ExpectSameBounds(collider->WorldBounds(), FreshBounds(*collider));
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)Physics::Raycast({{0, 50, 0}, {0, -1, 0}}); // every box is read, and kept
        // The cast has to come first: it makes sure a box is kept from before the change, so a
        // change that fails to renew it shows up as a difference in the next comparison.
        change();
        ExpectSameBounds(collider->WorldBounds(), FreshBounds(*collider));
    }
}

TEST_F(RaycastCache, ACloneKeepsABoxOfItsOwn) {
    GameObject* item = GameObject::Create("item");
    item->AddComponent<BoxCollider>();
    // Reading the box before cloning means there is one to share by mistake. A copy that took it
    // over would report centre x = 0 instead of 4.
    const Bounds original = item->GetComponent<BoxCollider>()->WorldBounds();

    GameObject* copy = Clone(*item);
    copy->GetTransform().SetLocalPosition({4, 0, 0});
    ASSERT_NE(copy->GetComponent<BoxCollider>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<BoxCollider>()->WorldBounds().center.x, 4.0f);
    // The reverse case: moving the copy must leave the first item's box where it was.
    ExpectSameBounds(item->GetComponent<BoxCollider>()->WorldBounds(), original);
}

// The nearest box along the ray by the exact test alone, ties to the first enabled.
std::optional<std::pair<BoxCollider*, float>> EveryBox(const Ray& ray) {
    std::optional<std::pair<BoxCollider*, float>> nearest;
    for (BoxCollider* collider : BoxCollider::EnabledColliders()) {
        std::optional<float> distance = collider->WorldBounds().IntersectRay(ray);
        // The strict comparison keeps the earlier collider when two distances are equal, and an
        // empty distance means the ray misses that box.
        if (distance && (!nearest || *distance < nearest->second)) {
            nearest = std::make_pair(collider, *distance);
        }
    }
    return nearest;
}

TEST_F(RaycastCache, TheRayCastFindsWhatTestingEveryBoxFindsAlsoForGrazingRaysFarOut) {
    // The seed is fixed, so the generator gives the same sequence on each run and a ray number
    // from a failure can be looked at again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-1000.0f, 1000.0f);
    std::uniform_real_distribution<float> extent(0.05f, 6.0f);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::vector<BoxCollider*> colliders;
    for (int i = 0; i < 60; ++i) {
        GameObject* holder = GameObject::Create("holder");
        // Values in braces are evaluated from left to right, so the random draws are used in a
        // fixed order. Heights are scaled to within 100 of zero, the other two axes to within
        // 1000.
        holder->GetTransform().SetLocalPosition({place(random), place(random) * 0.1f, place(random)});
        // Quarter turns keep the boxes parallel to the world axes, so a world box is no looser
        // than the box itself. An odd number of turns swaps its width and depth.
        holder->GetTransform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(quarter(random)), 0});
        GameObject* item = GameObject::Create("item", holder);
        auto* collider = item->AddComponent<BoxCollider>();
        collider->SetSize({extent(random), extent(random), extent(random)});
        colliders.push_back(collider);
    }
    // Rays from far away aimed at a box's centre, at points on its faces, edges and corners, and
    // just outside them.
    std::uniform_real_distribution<float> corner(-1.0f, 1.0f);
    std::uniform_real_distribution<float> nudge(-1e-3f, 1e-3f);
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        // The targets are taken in turn, so each of the 60 boxes is aimed at 66 or 67 times.
        const Bounds target = colliders[static_cast<size_t>(i) % colliders.size()]->WorldBounds();
        const Vector3 half = target.Extents();
        // Rounds to the nearest half: 0.3 becomes 0.5 and 0.8 becomes 1. One axis at 1 or -1 aims
        // at a face, two at an edge, three at a corner.
        auto towards = [&](float share) { return std::round(share * 2.0f) / 2.0f; }; // -1, -0.5, 0, 0.5, 1
        // The nudge moves the aim by at most 0.001 on each axis, to just inside or just outside
        // the face, where skipping a box too eagerly would change the result.
        const Vector3 aim{target.center.x + half.x * towards(corner(random)) + nudge(random),
                          target.center.y + half.y * towards(corner(random)) + nudge(random),
                          target.center.z + half.z * towards(corner(random)) + nudge(random)};
        const Vector3 origin{place(random), 300.0f + place(random) * 0.2f, place(random)};
        const Ray ray{origin, (aim - origin).Normalized()};
        std::optional<RaycastHit> cast = Physics::Raycast(ray);
        std::optional<std::pair<BoxCollider*, float>> every = EveryBox(ray);
        // Stops the test on a mismatch, because the lines below read both results.
        ASSERT_EQ(cast.has_value(), every.has_value()) << "ray " << i;
        if (cast) {
            ++hits;
            EXPECT_EQ(cast->collider, every->first) << "ray " << i;
            // No tolerance here: leaving out boxes may save work, but the distance must be the
            // very float the exact test gives.
            EXPECT_EQ(cast->distance, every->second) << "ray " << i;
        }
    }
    // If nearly all rays missed, both sides would agree on finding nothing and the comparison
    // would prove little.
    EXPECT_GT(hits, 1000) << "the rays should mostly be aimed well";
}

} // namespace
