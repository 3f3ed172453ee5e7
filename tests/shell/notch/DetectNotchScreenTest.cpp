/*
 * Checks that a rectangle is fitted once to the safe area of the screen, and that the notch
 * queries compare that area with the screen size along the axis of the given orientation. A case
 * sets the screen first, then Fit builds a canvas and the component and steps one frame, which
 * starts it; the rectangle is then compared with worked numbers. Handlers of the size event count
 * the fits, so a second one would show. Screen, world and event outlive a single test, which is
 * why the fixture resets them before and after.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/notch/DetectNotchScreen.h"
#include "shell/notch/NotchScreenUtils.h"
#include "tests/support/InterfaceTestSupport.h"

namespace {

using namespace Platform;
using Velloc::Notch::DetectNotchScreen;
using Velloc::Notch::NotchScreenOrientaton;
using Velloc::Notch::NotchScreenUtils;

class DetectNotchScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InterfaceTestSupport::ResetWorldAndScreen();
        // The handler captures this fixture while the event belongs to the class, so TearDown has
        // to remove it before the fixture is gone.
        _sizeChanged = DetectNotchScreen::OnSizeChanged.Add([this] { ++sizeChanges; });
    }
    void TearDown() override {
        DetectNotchScreen::OnSizeChanged.Remove(_sizeChanged);
        InterfaceTestSupport::ResetWorldAndScreen();
    }

    // A rectangle of a canvas with anchored position (7, 3) and size delta (-10, -20), and the
    // component on it, started by one frame.
    DetectNotchScreen* Fit(NotchScreenOrientaton orientation, float offsetY = 0, bool withRect = true) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* object = GameObject::Create("SafeArea", canvas);
        if (withRect) {
            rect = object->AddComponent<RectTransform>();
            rect->SetAnchors({0, 0}, {1, 1});
            // The start values are non-zero and all different, so an axis the fit leaves alone can
            // be told from one it sets to 0.
            rect->SetAnchoredPosition({7, 3});
            rect->SetSizeDelta({-10, -20});
        }
        auto* notch = object->AddComponent<DetectNotchScreen>();
        notch->GameOrientation = orientation;
        notch->offset = {0, offsetY, 0};
        // Orientation and offset are set while the component is not yet initialized; the step
        // below is what starts it, and the fit happens only then.
        EXPECT_FALSE(notch->isInitialized());
        FrameLoop::Step(1.0 / 60);
        return notch;
    }

    // Set by Fit when it makes a rectangle. It points into the world, so it is stale after a reset
    // until the next Fit.
    RectTransform* rect = nullptr;
    int sizeChanges = 0;

private:
    int _sizeChanged = 0;
};

TEST_F(DetectNotchScreenTest, FitsTheRectangleOnceByTheInsetTable) {
    struct Case {
        const char* label;
        NotchScreenOrientaton orientation;
        int width, height;
        // Position, then width and height: {0, 40, 1080, 2300} on a height of 2400 leaves 40
        // pixels at one end and 60 at the other.
        SafeArea safe;
        float offsetY;
        // Expected after the fit. With offset 10, a is 25 + 10 = 35, so y is -0.375 * 35 = -13.125
        // and the height -1.25 * 35 = -43.75, while x keeps 7 and -10.
        Vector2 position, sizeDelta;
    };
    const auto portrait = NotchScreenOrientaton::Portrait;
    const auto landscape = NotchScreenOrientaton::Landscape;
    const std::vector<Case> cases{
        // No notch: the fitted axis goes to 0, the other keeps its values.
        {"portrait without a notch", portrait, 1080, 2400, {0, 0, 1080, 2400}, 0, {7, 0}, {-10, 0}},
        // a = 100 / 4 = 25: down by 0.375 a, shorter by 1.25 a; where the 100 pixels lie does not matter.
        {"portrait, notch at the top", portrait, 1080, 2400, {0, 0, 1080, 2300}, 0, {7, -9.375f}, {-10, -31.25f}},
        {"portrait, insets at both ends", portrait, 1080, 2400, {0, 40, 1080, 2300}, 0, {7, -9.375f}, {-10, -31.25f}},
        // The offset adds to a: a = 35.
        {"portrait with an offset", portrait, 1080, 2400, {0, 0, 1080, 2300}, 10, {7, -13.125f}, {-10, -43.75f}},
        // b = 120 / 2 = 60 on each side; the offset is a portrait matter.
        {"landscape", landscape, 2400, 1080, {60, 0, 2280, 1080}, 10, {0, 3}, {-120, -20}},
        {"landscape without a notch", landscape, 2400, 1080, {0, 0, 2400, 1080}, 0, {0, 3}, {0, -20}},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the whole table, so each row clears the objects of the row before.
        // The reset also restores the default screen and so must precede the two setters, which in
        // turn must precede the frame stepped in Fit.
        InterfaceTestSupport::ResetWorldAndScreen();
        sizeChanges = 0;
        Screen::SetSize(c.width, c.height);
        Screen::SetSafeArea(c.safe);
        DetectNotchScreen* notch = Fit(c.orientation, c.offsetY);
        EXPECT_TRUE(notch->isInitialized()) << c.label;
        EXPECT_NEAR(rect->AnchoredPosition().x, c.position.x, 1e-4f) << c.label;
        EXPECT_NEAR(rect->AnchoredPosition().y, c.position.y, 1e-4f) << c.label;
        EXPECT_NEAR(rect->SizeDelta().x, c.sizeDelta.x, 1e-4f) << c.label;
        EXPECT_NEAR(rect->SizeDelta().y, c.sizeDelta.y, 1e-4f) << c.label;
        // The event is expected in the rows without a notch too.
        EXPECT_EQ(sizeChanges, 1) << c.label;

        // Once only: a later change of the safe area is not followed.
        Screen::SetSafeArea({0, 0, 10, 10});
        FrameLoop::Step(1.0 / 60);
        // In the landscape rows the height stays -20 either way, so there the event count is what
        // reveals a second fit.
        EXPECT_NEAR(rect->SizeDelta().y, c.sizeDelta.y, 1e-4f) << c.label;
        EXPECT_EQ(sizeChanges, 1) << c.label;
    }
}

TEST_F(DetectNotchScreenTest, WithoutARectangleItOnlyStarts) {
    // The area is 140 pixels shorter than the 2340 screen, so the missing rectangle, not a missing
    // notch, is why no event comes.
    Screen::SetSafeArea({0, 0, 1080, 2200});
    DetectNotchScreen* notch = Fit(NotchScreenOrientaton::Portrait, 0, false);
    EXPECT_TRUE(notch->isInitialized());
    EXPECT_EQ(sizeChanges, 0);
}

TEST_F(DetectNotchScreenTest, TheQueriesCompareTheSafeAreaWithTheScreen) {
    // The reset left no insets, so the safe area is expected to cover the new size in full.
    Screen::SetSize(1080, 2400);
    EXPECT_FALSE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Portrait));
    EXPECT_FALSE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Landscape));
    // Only the height differs, 2300 against 2400, which counts for portrait alone; the next area
    // differs only in width, 960 against 1080.
    Screen::SetSafeArea({0, 0, 1080, 2300});
    EXPECT_TRUE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Portrait));
    EXPECT_FALSE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Landscape));
    Screen::SetSafeArea({60, 0, 960, 2400});
    EXPECT_FALSE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Portrait));
    EXPECT_TRUE(NotchScreenUtils::IsNotchScreen(NotchScreenOrientaton::Landscape));
    // The result is the size of the area; its origin of 60 is not part of it.
    EXPECT_EQ(NotchScreenUtils::GetAreaSafe(), (Vector2{960, 2400}));
}

} // namespace
