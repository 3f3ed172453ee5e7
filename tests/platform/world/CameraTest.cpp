/*
 * Checks how a camera maps world points to the screen and back, which camera counts as the main
 * one, and how LookRotation and Billboard turn things. Projections are first compared with points
 * worked out by hand, then reversed through ScreenPointToRay and ScreenToWorldPoint. The z of a
 * screen point is the depth along the camera's forward axis, which is what makes the way back
 * possible. The fixture resets the global world, time and screen, since the camera tests depend on
 * all cameras present and on the screen's size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/world/Billboard.h"
#include "platform/world/Camera.h"
#include "platform/world/Geometry.h"

using namespace Platform;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where a ray meets the board plane y = 0.
Vector3 OnBoard(const Ray& ray) {
    // Solves origin.y + t * direction.y = 0. From height 10 straight down, t is 10. The ray must
    // not be level, or this divides by zero.
    float t = -ray.origin.y / ray.direction.y;
    return ray.GetPoint(t);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        FrameLoop::ResetTime();
        Screen::SetSize(1080, 2340);
    }
    // The screen size is global, so the 1000x500 set by one of the tests would otherwise carry
    // over into whatever runs next.
    void TearDown() override {
        World::Instance().Reset();
        Screen::SetSize(1080, 2340);
    }

    // The camera comes back marked as main. A test that needs an unmarked one has to clear the
    // mark itself.
    Camera* MakeCamera(Vector3 position, Vector3 euler) {
        GameObject* object = GameObject::Create("Camera");
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetEulerAngles(euler);
        Camera* camera = object->AddComponent<Camera>();
        camera->SetIsMain(true);
        return camera;
    }
};

TEST_F(CameraTest, OrthographicLookingDownMapsTheBoardPlaneLinearlyAndBack) {
    Camera* camera = MakeCamera({1, 10, 2}, {90, 0, 0});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(10);
    // The orthographic size is half the view's height, so half its width is 10 * 1080 / 2340,
    // about 4.6 units.
    float halfWidth = 10.0f * 1080.0f / 2340.0f;

    // Straight below the camera is the screen's centre; the view's top is world +z.
    ExpectNear(camera->WorldToScreenPoint({1, 0, 2}), {540, 1170, 10});
    // The camera sits over z = 2 and sees 10 units either way, so z = 12 is the top edge and z =
    // -8 the bottom one. Depth stays 10, the camera's height above the board.
    ExpectNear(camera->WorldToScreenPoint({1, 0, 12}), {540, 2340, 10});
    ExpectNear(camera->WorldToScreenPoint({1 + halfWidth, 0, 2}), {1080, 1170, 10});
    ExpectNear(camera->WorldToScreenPoint({1, 0, -8}), {540, 0, 10});

    for (Vector3 point : {Vector3{1, 0, 2}, Vector3{3.5f, 0, -4}, Vector3{-2, 0, 9}, Vector3{0.25f, 0, 0.75f}}) {
        Vector3 screen = camera->WorldToScreenPoint(point);
        Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        // Orthographic rays are parallel: the screen point shifts the origin, which lies on the
        // near plane, and leaves the direction alone.
        ExpectNear(ray.direction, {0, -1, 0});
        ExpectNear(ray.origin, {point.x, 10 - camera->NearClipPlane(), point.z});
        ExpectNear(OnBoard(ray), point);
        // The point is passed with its depth in z; x and y alone would fix only a ray.
        ExpectNear(camera->ScreenToWorldPoint(screen), point);
    }
}

TEST_F(CameraTest, PerspectiveMapsTheViewEdgesAndRoundTripsBoardPoints) {
    Camera* camera = MakeCamera({0, 15, -8}, {60, 0, 0});
    camera->SetFieldOfView(83);
    const Transform& node = camera->GetTransform();

    // A point on the forward axis is the centre; one tan(fov / 2) up per unit of depth is the top.
    Vector3 ahead = node.Position() + node.Forward() * 12.0f;
    ExpectNear(camera->WorldToScreenPoint(ahead), {540, 1170, 12}, 1e-2f);
    // Half of 83 degrees is 41.5, so at depth 12 the top edge is 12 * tan(41.5), about 10.6 units,
    // above the axis. The side edge is that times the aspect.
    float rise = 12.0f * std::tan(41.5f * Deg2Rad);
    ExpectNear(camera->WorldToScreenPoint(ahead + node.Up() * rise), {540, 2340, 12}, 1e-2f);
    ExpectNear(camera->WorldToScreenPoint(ahead + node.Right() * (rise * 1080.0f / 2340.0f)), {1080, 1170, 12}, 1e-2f);

    for (Vector3 point : {Vector3{0, 0, 0}, Vector3{3, 0, 2}, Vector3{-4, 0, -1}, Vector3{1.5f, 0, 6}}) {
        Vector3 screen = camera->WorldToScreenPoint(point);
        // A positive depth means the point is in front of the camera, which the way back through
        // the ray relies on.
        EXPECT_GT(screen.z, 0.0f);
        Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        // The ray starts on the near plane and runs away from the camera through the point.
        EXPECT_NEAR(Vector3::Dot(ray.origin - node.Position(), node.Forward()), camera->NearClipPlane(), 1e-4f);
        ExpectNear(OnBoard(ray), point, 2e-3f);
        ExpectNear(camera->ScreenToWorldPoint(screen), point, 2e-3f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera* camera = MakeCamera({0, 10, 0}, {90, 0, 0});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    // The size changes after the camera was made, so the aspect has to come from the current
    // screen. Half the height is 5 and the aspect 2, which makes half the width 10 and puts (10,
    // 0, 5) in the top right corner.
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    ExpectNear(camera->WorldToScreenPoint({10, 0, 5}), {1000, 500, 10});
}

TEST_F(CameraTest, MainIsTheFirstEnabledMarkedCameraOfAnActiveObject) {
    // Created first but unmarked, so being oldest is not enough to become the main camera.
    Camera* interfaceCamera = MakeCamera({0, 0, 0}, {0, 0, 0});
    interfaceCamera->SetIsMain(false);
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::Main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    // Switching off the object counts just like disabling the camera itself, and with both marked
    // cameras out the result is null, not the unmarked one.
    second->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), first);
    // The second camera's object is still inactive, so nothing may take over, and the destroyed
    // camera must not be returned.
    Object::DestroyImmediate(&first->GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(LookRotationTest, PointsForwardAlongTheDirectionWithUpKeptUp) {
    // The directions need not have length 1; (1, 2, -3), for one, is normalised for the
    // comparison.
    for (Vector3 direction : {Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 2, -3}, Vector3{-2, -1, 0.5f}}) {
        Quaternion rotation = LookRotation(direction);
        ExpectNear(rotation * Vector3::Forward(), direction.Normalized(), 1e-4f);
        // No roll: the right axis stays level.
        EXPECT_NEAR((rotation * Vector3::Right()).y, 0.0f, 1e-4f);
        EXPECT_GT((rotation * Vector3::Up()).y, 0.0f);
    }
    // Straight up or down still gives a proper rotation.
    for (Vector3 direction : {Vector3{0, 1, 0}, Vector3{0, -3, 0}}) {
        // Along the vertical, the cross product of world up and the direction is zero, so it gives
        // no level right axis. Only the forward axis and the length of up are checked here.
        Quaternion rotation = LookRotation(direction);
        ExpectNear(rotation * Vector3::Forward(), direction.Normalized(), 1e-4f);
        EXPECT_NEAR((rotation * Vector3::Up()).Length(), 1.0f, 1e-4f);
    }
}

TEST_F(CameraTest, BillboardTurnsTowardsItsTargetOrTheMainCameraEachLateUpdate) {
    Camera* main = MakeCamera({0, 10, -10}, {45, 0, 0});
    Camera* other = MakeCamera({5, 0, 3}, {0, 0, 0});
    other->SetIsMain(false);

    GameObject* board = GameObject::Create("Board");
    board->GetTransform().SetPosition({2, 0, 0});
    GameObject* item = GameObject::Create("Item", board);
    // The item's world position is (2, 0, 0) + (-1, 0, 0) = (1, 0, 0), the point subtracted in
    // each expected direction below.
    item->GetTransform().SetLocalPosition({-1, 0, 0});
    auto* billboard = item->AddComponent<Billboard>();

    FrameLoop::Step(1.0 / 60);
    // The forward axis points from the item to the camera's position; the way the camera itself
    // looks plays no part.
    ExpectNear(item->GetTransform().Forward(), (Vector3{0, 10, -10} - Vector3{1, 0, 0}).Normalized(), 1e-4f);

    // The explicit target is followed even though it is not marked as main.
    billboard->SetTargetCamera(other);
    main->GetTransform().SetPosition({0, 50, 0}); // straight above: ignored, the target wins
    FrameLoop::Step(1.0 / 60);
    ExpectNear(item->GetTransform().Forward(), (Vector3{5, 0, 3} - Vector3{1, 0, 0}).Normalized(), 1e-4f);

    // The target gone, the main camera straight above is faced without a broken rotation.
    Object::DestroyImmediate(&other->GetGameObject());
    FrameLoop::Step(1.0 / 60);
    ExpectNear(item->GetTransform().Forward(), (Vector3{0, 50, 0} - Vector3{1, 0, 0}).Normalized(), 1e-4f);
}

} // namespace
