#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/utils/UnityExtensions.h"
#include "foundation/utils/Utils.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "tests/support/InterfaceTestSupport.h"

namespace {

using namespace Platform;
using Tovrik::UnityExtensions::UnityExtensions;

// A canvas laid out at the 1080 x 2340 reference and scaled halfway between width and height, as
// the game's screens are, over an orthographic camera that sees 10 world units of height.
class UnityExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { InterfaceTestSupport::ResetWorldAndScreen(); }
    void TearDown() override { InterfaceTestSupport::ResetWorldAndScreen(); }

    void Build() {
        GameObject* root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1080, 2340});
        scaler->SetMatchWidthOrHeight(0.5f);
        GameObject* view = GameObject::Create("Camera");
        view->GetTransform().SetPosition({0, 0, -10});
        camera = view->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
    }

    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
};

TEST_F(UnityExtensionsTest, WorldPointsLandOnTheCanvasAtTwoAspectRatios) {
    struct Case {
        int width, height;
        // Canvas units per screen pixel follow the scaler: 1 at the reference, 1 / 0.9058 at
        // 1080 x 1920 (sqrt(1080 / 1080 x 1920 / 2340) pixels per unit).
        Vector2 expected;
    };
    // World (1, 2) is 1/10 and 2/10 of the screen's height from its centre.
    const std::vector<Case> cases{
        {1080, 2340, {234, 468}},
        {1080, 1920, {192 / 0.905822f, 384 / 0.905822f}},
    };
    for (const Case& c : cases) {
        InterfaceTestSupport::ResetWorldAndScreen();
        Screen::SetSize(c.width, c.height);
        Build();
        GameObject* markerObject = GameObject::Create("Marker", &canvas->GetGameObject());
        auto* marker = markerObject->AddComponent<RectTransform>();
        marker->SetAnchoredPosition({100, 50});

        bool success = false;
        Vector2 onCanvas =
            UnityExtensions::WorldToCanvasPoint(canvas->GetRectTransform(), {1, 2, 0}, *camera, success);
        EXPECT_TRUE(success) << c.height;
        EXPECT_NEAR(onCanvas.x, c.expected.x, 0.05f) << c.height;
        EXPECT_NEAR(onCanvas.y, c.expected.y, 0.05f) << c.height;
        // Inside another rectangle the point is measured from that rectangle's pivot.
        Vector2 inMarker = UnityExtensions::WorldToCanvasPoint(*marker, {1, 2, 0}, *camera, success, camera);
        EXPECT_TRUE(success);
        EXPECT_NEAR(inMarker.x, c.expected.x - 100, 0.05f) << c.height;
        EXPECT_NEAR(inMarker.y, c.expected.y - 50, 0.05f) << c.height;
        // The camera's centre is the canvas's centre.
        Vector2 centre = UnityExtensions::WorldToCanvasPoint(canvas->GetRectTransform(), {0, 0, 5}, *camera, success);
        EXPECT_NEAR(centre.x, 0, 0.01f);
        EXPECT_NEAR(centre.y, 0, 0.01f);
    }
    // Behind the camera there is no place on the screen.
    bool success = true;
    UnityExtensions::WorldToCanvasPoint(canvas->GetRectTransform(), {1, 2, -20}, *camera, success);
    EXPECT_FALSE(success);
}

TEST_F(UnityExtensionsTest, PointerHitsAreTestedByTheirObjectsLayers) {
    Build();
    GameObject* target = GameObject::Create("Target", &canvas->GetGameObject());
    auto* rect = target->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 200});
    target->AddComponent<Image>();
    target->SetLayer(5);

    Input::PushPointer(PointerPhase::Down, {540, 1170});
    FrameLoop::Step(1.0 / 60);
    std::vector<RaycastResult> hits = UnityExtensions::GetEventSystemRaycastResults();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject, target);
    EXPECT_TRUE(UnityExtensions::IsPointerOver(1 << 5));
    EXPECT_TRUE(UnityExtensions::IsPointerOver(~0));
    EXPECT_FALSE(UnityExtensions::IsPointerOver(1 << 4));
    EXPECT_FALSE(UnityExtensions::IsPointerOverIgnore(1 << 5, {}));

    EXPECT_TRUE(UnityExtensions::Contains(1 << 5, 37)); // layer modulo 32
    EXPECT_TRUE(UnityExtensions::Contains(1 << 31, -1));
    EXPECT_FALSE(UnityExtensions::Contains(0, 0));
}

TEST(UtilsTest, SheetLinksNameTheDocumentAndTheSheet) {
    EXPECT_EQ(Velloc::Utils::Utils::GetGoogleSheetLink("1AbC-x_9", "42"),
              "https://docs.google.com/spreadsheets/d/1AbC-x_9/export?format=csv&id=1AbC-x_9&gid=42");
}

} // namespace
