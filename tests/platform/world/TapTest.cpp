/*
 * Follows pointer events from the input queue to the tap handlers of board objects. A test pushes
 * events at screen points worked out from world positions and steps the frame loop; the dispatcher
 * casts a ray through the main camera, and a press and release on the same collider call the
 * handlers, which add their object's name to a shared list. Further handlers in the input phase
 * stand in for an interface before the board or a receiver after it. The last test calls the ray
 * cast directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/world/BoxCollider.h"
#include "platform/world/Camera.h"
#include "platform/world/Physics.h"
#include "platform/world/PointerHandlers.h"
#include "platform/world/TapDispatcher.h"

using namespace Platform;

namespace {

// Names of the tapped objects in the order of the taps. It is global so that the components can
// reach it without knowing the fixture, and SetUp has to clear it for each test.
std::vector<std::string> g_taps;

class TapRecorder : public Component, public IPointerUpAsButtonHandler {
public:
    void OnMouseUpAsButton() override { g_taps.push_back(Name()); }
};

class DestroyOnTap : public Component, public IPointerUpAsButtonHandler {
public:
    void OnMouseUpAsButton() override {
        // The name is recorded first, because the destroy takes this component along with its
        // object and nothing of it may be used afterwards.
        g_taps.push_back(Name());
        Object::DestroyImmediate(&GetGameObject());
    }
};

// A board seen from above by an orthographic main camera; items are unit boxes on the plane.
class TapTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        // Input and dispatcher are shared by all tests, so a press one of them leaves unfinished
        // must not meet the next one's release.
        Input::Clear();
        TapDispatcher::Reset();
        Screen::SetSize(1080, 2340);
        g_taps.clear();

        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform().SetPosition({0, 20, 0});
        cameraObject->GetTransform().SetEulerAngles({90, 0, 0});
        _camera = cameraObject->AddComponent<Camera>();
        _camera->SetOrthographic(true);
        // Half the view's height is 8 units on 1170 pixels, so one unit is 146.25 pixels. Looking
        // straight down, world +x is to the right on the screen and +z is up.
        _camera->SetOrthographicSize(8);
        _camera->SetIsMain(true);
    }
    void TearDown() override {
        // The handlers refer to local variables of the test that added them, which are gone by
        // now. They must be removed before another test steps the loop.
        for (int id : _handlers) {
            FrameLoop::RemoveHandler(id);
        }
        Input::Clear();
        World::Instance().Reset();
    }

    // The position is local to the parent, and equals the world position when there is none.
    GameObject* MakeItem(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* item = GameObject::Create(name, parent);
        item->GetTransform().SetLocalPosition(position);
        item->AddComponent<BoxCollider>();
        item->AddComponent<TapRecorder>();
        return item;
    }

    Vector2 ScreenOf(Vector3 world) const {
        Vector3 screen = _camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // Press and release go out in separate frames, so the pressed collider has to be remembered
    // from one frame to the next.
    void Tap(Vector3 pressAt, Vector3 releaseAt) {
        Input::PushPointer(PointerPhase::Down, ScreenOf(pressAt));
        FrameLoop::Step(1.0 / 60);
        Input::PushPointer(PointerPhase::Up, ScreenOf(releaseAt));
        FrameLoop::Step(1.0 / 60);
    }

    // An interface layer in front of the board that takes the events the filter picks.
    void ConsumeBeforeTheBoard(std::function<bool(const PointerEvent&)> filter) {
        // Lower orders run earlier, so -100 comes before the board. The filter is copied into the
        // handler, but variables it captured by reference must outlive every frame stepped with
        // it.
        _handlers.push_back(FrameLoop::AddHandler(
            FramePhase::Input,
            [filter] {
                // Taken by reference, so the mark lands on the queued event that later handlers
                // read; on a copy it would be lost.
                for (PointerEvent& event : Input::PointerEvents()) {
                    if (filter(event)) {
                        event.consumed = true;
                    }
                }
            },
            -100));
    }

    Camera* _camera = nullptr;
    std::vector<int> _handlers;
};

TEST_F(TapTest, PressAndReleaseOnTheSameColliderTapsItOnce) {
    MakeItem("Cow", {2, 0, 3});
    MakeItem("Key", {-2, 0, 3});
    // The Cow's box covers x 1.5 to 2.5 and z 2.5 to 3.5. Both points lie inside it, so the
    // pointer may move between press and release as long as it stays on the collider.
    Tap({2.3f, 0, 3.2f}, {1.8f, 0, 2.7f});
    EXPECT_EQ(g_taps, std::vector<std::string>{"Cow"});

    // Frames without new events must not repeat the tap.
    FrameLoop::Step(1.0 / 60);
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(g_taps.size(), 1u);
}

TEST_F(TapTest, ReleaseAwayFromThePressedColliderTapsNothing) {
    MakeItem("Cow", {2, 0, 3});
    MakeItem("Key", {-2, 0, 3});
    struct Case {
        const char* what;
        Vector3 press, release;
    } cases[] = {
        {"onto another collider", {2, 0, 3}, {-2, 0, 3}},
        {"onto empty board", {2, 0, 3}, {5, 0, -5}},
        {"from empty board onto a collider", {5, 0, -5}, {2, 0, 3}},
    };
    // The cases share one world without a reset, so a press remembered from one case could
    // complete a tap in the next and would fail there.
    for (const Case& c : cases) {
        Tap(c.press, c.release);
        EXPECT_TRUE(g_taps.empty()) << c.what;
    }
    // The half-done press leaves nothing behind: a clean tap afterwards still counts once.
    Tap({-2, 0, 3}, {-2, 0, 3});
    EXPECT_EQ(g_taps, std::vector<std::string>{"Key"});
}

TEST_F(TapTest, NearestColliderAlongTheRayWins) {
    // Created far first, so creation order cannot be what decides.
    MakeItem("Ground", {0, 0, 0});
    GameObject* animal = MakeItem("Animal", {0, 1, 0});
    // The ray comes down from above and meets the Animal's top at y = 1.5 before the Ground's at
    // 0.5.
    Tap({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(g_taps, std::vector<std::string>{"Animal"});

    // Only enabled colliders of active objects count: what lies behind gets the tap then.
    g_taps.clear();
    animal->GetComponent<BoxCollider>()->SetEnabled(false);
    Tap({0, 0, 0}, {0, 0, 0});
    // Enabled again first, so that in the second tap only the inactive object keeps the Animal
    // out.
    animal->GetComponent<BoxCollider>()->SetEnabled(true);
    animal->SetActive(false);
    Tap({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(g_taps, (std::vector<std::string>{"Ground", "Ground"}));
}

TEST_F(TapTest, ColliderFollowsItsNodeAndLossyScale) {
    GameObject* board = GameObject::Create("Board");
    board->GetTransform().SetPosition({10, 0, 0});
    board->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* item = MakeItem("Gate", {-3, 0, 1}, board); // world centre (4, 0, 2)
    item->GetComponent<BoxCollider>()->SetCenter({0.25f, 0, 0});  // world (4.5, 0, 2), half size 1

    // The world box covers x 3.5 to 5.5 and z 1 to 3, and the two points lie just inside opposite
    // corners. An unscaled box would miss both.
    Tap({5.4f, 0, 2.9f}, {3.6f, 0, 1.1f});
    EXPECT_EQ(g_taps, std::vector<std::string>{"Gate"});

    g_taps.clear();
    // Only 0.1 beyond the edge at 5.5, so a box that is slightly too large would be noticed.
    Tap({5.6f, 0, 2}, {5.6f, 0, 2});
    EXPECT_TRUE(g_taps.empty());

    // A quarter turn swaps the box's width and depth in the world.
    item->GetComponent<BoxCollider>()->SetCenter({});
    item->GetComponent<BoxCollider>()->SetSize({2, 1, 0.5f});
    item->GetTransform().SetLocalEulerAngles({0, 90, 0});
    // The board's scale of 2 makes the box 4 wide and 1 deep; the quarter turn then puts the 4 on
    // z and the 1 on x.
    Bounds bounds = item->GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(bounds.size.x, 1.0f, 1e-4f);
    EXPECT_NEAR(bounds.size.z, 4.0f, 1e-4f);
}

TEST_F(TapTest, EventsTheInterfaceConsumedNeverTapTheBoard) {
    MakeItem("Cow", {2, 0, 3});
    // The filter reads these flags by reference, so changing them between taps changes what the
    // interface takes without adding another handler.
    bool takeDowns = true;
    bool takeUps = false;
    ConsumeBeforeTheBoard([&](const PointerEvent& event) {
        return event.phase == PointerPhase::Down ? takeDowns : takeUps;
    });

    Tap({2, 0, 3}, {2, 0, 3});
    EXPECT_TRUE(g_taps.empty()) << "press taken by the interface";

    takeDowns = false;
    takeUps = true;
    Tap({2, 0, 3}, {2, 0, 3});
    EXPECT_TRUE(g_taps.empty()) << "release taken by the interface";

    takeUps = false;
    // With nothing taken the same tap counts once, so the press whose release was consumed has
    // left nothing that blocks or doubles it.
    Tap({2, 0, 3}, {2, 0, 3});
    EXPECT_EQ(g_taps, std::vector<std::string>{"Cow"});
}

TEST_F(TapTest, BoardMarksWhatItHitConsumedForLaterReceivers) {
    MakeItem("Cow", {2, 0, 3});
    std::vector<bool> seenConsumed;
    _handlers.push_back(FrameLoop::AddHandler(
        FramePhase::Input,
        [&] {
            for (const PointerEvent& event : Input::PointerEvents()) {
                seenConsumed.push_back(event.consumed);
            }
        },
        TapDispatcher::HandlerOrder + 10));
    // The press hits the Cow and is marked, while the release lands on empty board and stays free
    // for others.
    Tap({2, 0, 3}, {6, 0, -6});
    EXPECT_EQ(seenConsumed, (std::vector<bool>{true, false}));
}

TEST_F(TapTest, PressAndReleaseInOneFrameStillTap) {
    MakeItem("Cow", {2, 0, 3});
    // All three events wait in the queue for a single step, so they must be handled one by one in
    // order. The move in between does not cancel the press, and 2.2 is still on the Cow.
    Input::PushPointer(PointerPhase::Down, ScreenOf({2, 0, 3}));
    Input::PushPointer(PointerPhase::Move, ScreenOf({2.2f, 0, 3}));
    Input::PushPointer(PointerPhase::Up, ScreenOf({2.2f, 0, 3}));
    FrameLoop::Step(1.0 / 60);
    EXPECT_EQ(g_taps, std::vector<std::string>{"Cow"});
}

TEST_F(TapTest, ColliderGoneBetweenPressAndReleaseTapsNothing) {
    GameObject* cow = MakeItem("Cow", {2, 0, 3});
    Input::PushPointer(PointerPhase::Down, ScreenOf({2, 0, 3}));
    FrameLoop::Step(1.0 / 60);
    Object::DestroyImmediate(cow);
    // The new collider stands in the same place and may even be given the same memory, so neither
    // the position nor a bare address is enough to recognise the pressed one.
    MakeItem("Other", {2, 0, 3});
    Input::PushPointer(PointerPhase::Up, ScreenOf({2, 0, 3}));
    FrameLoop::Step(1.0 / 60);
    EXPECT_TRUE(g_taps.empty());
}

TEST_F(TapTest, HandlerMayDestroyItsObjectDuringTheTap) {
    GameObject* food = GameObject::Create("Food");
    food->AddComponent<BoxCollider>();
    // Added before the TapRecorder, so the object goes while another handler is still waiting. The
    // single "Food" shows that the recorder is not called after that.
    food->AddComponent<DestroyOnTap>();
    food->AddComponent<TapRecorder>();
    Tap({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(g_taps, std::vector<std::string>{"Food"});
    EXPECT_EQ(World::Instance().Roots().size(), 1u); // the camera is left
}

TEST_F(TapTest, NoMainCameraMeansNoTaps) {
    MakeItem("Cow", {0, 0, 0});
    // The camera still exists and is enabled, but without the mark there is no main camera to turn
    // a screen point into a ray.
    _camera->SetIsMain(false);
    Tap({0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(g_taps.empty());
}

TEST(RaycastTest, RayStartingInsideABoxOrPointingAwayMissesIt) {
    // There is no fixture here, so the test empties the world itself before and after.
    World::Instance().Reset();
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    // The box spans -1 to 1 on each axis. A ray that starts inside it reports no hit, not one at
    // distance 0.
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}));
    EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, -1}}));
    // The near face is 4 units away, from z = -5 to z = -1, so a reach of 3.5 falls short. The
    // same ray without that limit hits at exactly 4.
    EXPECT_FALSE(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, 3.5f));
    auto hit = Physics::Raycast({{0, 0, -5}, {0, 0, 1}});
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->distance, 4.0f);
    EXPECT_FLOAT_EQ(hit->point.z, -1.0f);
    World::Instance().Reset();
}

} // namespace
