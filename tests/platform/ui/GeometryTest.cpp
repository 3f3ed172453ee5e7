/*
 * Checks where the interface system puts rectangles against positions worked out by hand: canvas
 * scaling, anchors, reparenting, safe areas, layout groups and scrolling. A test builds a canvas
 * and rectangles with the fixture's helpers, changes something, then reads back world corners,
 * which are in screen pixels, or canvas-unit values such as the anchored position. Results of
 * layout groups are read after Canvas::ForceUpdateCanvases, while plain anchored rectangles can be
 * read straight after a change. The numbers count on a 1080x2340 screen, where one canvas unit is
 * one pixel, until a test calls Screen::SetSize.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UITestFixture.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"

namespace UITest {
namespace {

using Geometry = UIFixture;

// Checks each axis on its own, so a failure names the axis that is off. The tolerance is in the
// arguments' own units: normalized anchors need a tighter one, since 0.01 of a 1280 high screen is
// already 12.8 pixels.
void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Takes a world corner, which is a Vector3, and leaves its z out of the comparison with a flat
// screen point.
void ExpectNear(Vector3 actual, Vector2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// An expanding scaler keeps the whole reference rectangle on the screen at any shape: what is laid
// out inside it stays inside the screen, and a bar pinned to the top edge sits at the top.
TEST_F(Geometry, AnExpandingScalerKeepsTheReferenceRectangleOnEveryShape) {
    const Vector2 reference = CanvasScaler::DefaultReferenceResolution;
    // The first two shapes have the reference's proportions, the next three are wider and the last
    // is narrower, so both axes get a turn at setting the scale.
    const int shapes[][2] = {{1080, 2340}, {540, 1170}, {1000, 800}, {600, 900}, {1600, 900}, {500, 1600}};
    for (const auto& shape : shapes) {
        const float width = static_cast<float>(shape[0]);
        const float height = static_cast<float>(shape[1]);
        SCOPED_TRACE(testing::Message() << shape[0] << "x" << shape[1]);
        Clean();
        Screen::SetSize(shape[0], shape[1]);
        Canvas* canvas = MakeCanvas("Canvas");
        canvas->GetGameObject().GetComponent<CanvasScaler>()->SetMatchMode(ScreenMatchMode::Expand);
        // The smaller ratio wins. At 1000x800 the ratios are 0.926 and 0.342, so the scale is
        // 0.342 and the canvas measures 2925x2340 units; at 500x1600 width decides, giving
        // 1080x3456.
        EXPECT_NEAR(canvas->ScaleFactor(), std::min(width / reference.x, height / reference.y), 1e-5f);
        const Vector2 size = canvas->Size();
        EXPECT_GE(size.x, reference.x - 0.01f);
        EXPECT_GE(size.y, reference.y - 0.01f);
        // The axis that set the scale comes out at exactly the reference length; without this
        // check a scale that is too small would pass the two above.
        EXPECT_TRUE(std::abs(size.x - reference.x) < 0.01f || std::abs(size.y - reference.y) < 0.01f);

        // The reference rectangle's top corners, and a bar pinned 40 units below the top edge.
        RectTransform* corner = MakeRect("Corner", &canvas->GetGameObject(), {490, 1120}, {100, 100});
        RectTransform* bar = MakeRect("Bar", &canvas->GetGameObject(), {0, -40}, {1040, 200});
        // The anchored position is measured from the anchors to the pivot, so it is set again once
        // both sit on the top edge: -40 then means 40 units below the top, not below the centre.
        bar->SetAnchors({0.5f, 1}, {0.5f, 1});
        bar->SetPivot({0.5f, 1});
        bar->SetAnchoredPosition({0, -40});
        for (RectTransform* rect : {corner, bar}) {
            // World corners run clockwise from the bottom left: 0 bottom left, 1 top left, 2 top
            // right, 3 bottom right.
            for (const Vector3& point : rect->GetWorldCorners()) {
                EXPECT_GE(point.x, -0.01f);
                EXPECT_LE(point.x, width + 0.01f);
                EXPECT_GE(point.y, -0.01f);
                EXPECT_LE(point.y, height + 0.01f);
            }
        }
        // The 40 unit gap shrinks with the canvas: at 540x1170 the scale is 0.5, so the bar's top
        // lies at pixel 1150.
        EXPECT_NEAR(bar->GetWorldCorners()[1].y, height - 40 * canvas->ScaleFactor(), 0.05f);
    }
}

TEST_F(Geometry, ScalerAndScreenToCanvasPointsAcrossScreenSizes) {
    struct Case {
        int width, height;
        // 0 follows the width and 1 the height. Values between blend the two ratios as a geometric
        // mean: for 720x1280 at 0.5, sqrt(0.667 * 0.547) = 0.604.
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 2340, 0, 1},
        {1080, 2340, 1, 1},
        {720, 1280, 0, 720.0f / 1080},
        {720, 1280, 1, 1280.0f / 2340},
        {720, 1280, 0.5f, std::sqrt((720.0f / 1080) * (1280.0f / 2340))},
        {1440, 3200, 0, 1440.0f / 1080},
        {1440, 3200, 1, 3200.0f / 2340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Clean();
        Screen::SetSize(c.width, c.height);
        Canvas* canvas = MakeCanvas("Canvas", 0, c.match);
        // A 100x100 corner badge pinned to the top right, and a button 200 units above the centre.
        RectTransform* badge = MakeRect("Badge", &canvas->GetGameObject(), {0, 0}, {100, 100});
        badge->SetAnchors({1, 1}, {1, 1});
        badge->SetPivot({1, 1});
        badge->SetAnchoredPosition({0, 0});
        RectTransform* button = MakeRect("Button", &canvas->GetGameObject(), {0, 200}, {300, 100});

        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        Vector2 size = canvas->Size();
        // The canvas covers the screen at any match, so its size is the pixel size divided by the
        // scale: 720x1280 at match 0 gives 1080x1920 units.
        EXPECT_NEAR(size.x, c.width / c.scale, 0.01f);
        EXPECT_NEAR(size.y, c.height / c.scale, 0.01f);
        UIRect canvasRect = canvas->GetRectTransform().Rect();
        ExpectNear(canvasRect.Size(), size);

        // Screen centre is the canvas origin; the screen's corner is the canvas's corner.
        ExpectNear(canvas->ScreenToCanvasPoint({c.width * 0.5f, c.height * 0.5f}), {0, 0});
        ExpectNear(canvas->ScreenToCanvasPoint({0, 0}), {-size.x / 2, -size.y / 2});
        // An offset of 50 canvas units is 50 * scale pixels, so the way back has to divide by the
        // scale.
        ExpectNear(canvas->ScreenToCanvasPoint({c.width * 0.5f + c.scale * 50, c.height * 0.5f}), {50, 0});

        auto corners = badge->GetWorldCorners();
        ExpectNear(corners[2], {static_cast<float>(c.width), static_cast<float>(c.height)}, 0.05f);
        ExpectNear(corners[0], {c.width - 100 * c.scale, c.height - 100 * c.scale}, 0.05f);

        // The button's centre is 200 units above the canvas centre, so 220 up and 10 across is the
        // local point (10, 20). The canvas centre itself lies below the button's lower edge at
        // 150.
        Vector2 screenOfButton{c.width * 0.5f + 10 * c.scale, c.height * 0.5f + 220 * c.scale};
        Vector2 local;
        ASSERT_TRUE(button->ScreenPointToLocalPoint(screenOfButton, local));
        ExpectNear(local, {10, 20});
        EXPECT_TRUE(button->ContainsScreenPoint(screenOfButton));
        EXPECT_FALSE(button->ContainsScreenPoint({c.width * 0.5f, c.height * 0.5f}));
    }
}

TEST_F(Geometry, AnchoredRectanglesFollowAScreenChangeAndKeepTheirAnchoredPosition) {
    Canvas* canvas = MakeCanvas("Canvas", 0, 1);
    // With anchors at the left and right edges the width is the parent's width plus the size
    // delta's x, so 0 here means full width; the height stays 200.
    RectTransform* bar = MakeRect("TopBar", &canvas->GetGameObject(), {0, 0}, {0, 200});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, -40});
    ExpectNear(bar->GetWorldCorners()[1], {0, 2340 - 40});

    Screen::SetSize(1440, 2340); // wider, same height: match 1 keeps the scale at 1
    // No layout pass runs between the screen change and these reads, so the rectangle has to
    // follow the new size on demand.
    EXPECT_FLOAT_EQ(bar->Rect().width, 1440);
    ExpectNear(bar->AnchoredPosition(), {0, -40});
    auto corners = bar->GetWorldCorners();
    ExpectNear(corners[1], {0, 2300});
    ExpectNear(corners[3], {1440, 2100});
}

TEST_F(Geometry, MovingTheTransformMovesTheRectangleExactly) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeRect("Panel", &canvas->GetGameObject(), {100, 50}, {200, 200});
    Transform& transform = panel->GetTransform();
    Vector3 origin = transform.LocalPosition();
    transform.SetLocalPosition(origin + Vector3{1080, 0, 0}); // a screen transition's offset
    // Writing the transform is carried over to the anchored position, 100 + 1080 = 1180, so code
    // that slides a panel by its transform and code that reads its anchors agree.
    ExpectNear(panel->AnchoredPosition(), {1180, 50});
    Canvas::ForceUpdateCanvases();
    transform.SetLocalPosition(origin);
    Canvas::ForceUpdateCanvases();
    // Compared exactly, not within a tolerance: a small rounding step on each pass would add up to
    // a visible drift.
    EXPECT_EQ(transform.LocalPosition(), origin) << "a layout pass must not nudge a resting position";
    ExpectNear(panel->AnchoredPosition(), {100, 50});
}

TEST_F(Geometry, MovingUnderAnotherParentKeepsTheWorldPlacement) {
    Canvas* game = MakeCanvas("Game");
    RectTransform* corner = MakeRect("Corner", &game->GetGameObject(), {0, 0}, {400, 400});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-20, -20});
    // The corner panel's centre is at pixel (860, 2120), which puts the button's centre at (910,
    // 2090).
    RectTransform* help = MakeRect("HelpButton", &corner->GetGameObject(), {50, -30}, {120, 120});
    auto before = help->GetWorldCorners();

    Canvas* overlay = MakeCanvas("Overlay", 20);
    RectTransform* highlight = MakeRect("HighLightBG", &overlay->GetGameObject(), {-100, 300}, {10, 10});
    // Passing true keeps the world placement, so the local position has to be recomputed. The new
    // parent's centre is at pixel (440, 1470), which leaves the button 470 right of it and 620
    // above.
    help->GetGameObject().SetParent(&highlight->GetGameObject(), true);
    // A layout pass runs before measuring, because a placement that was right just after the move
    // could still be undone by the next pass.
    Canvas::ForceUpdateCanvases();
    auto after = help->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(after[static_cast<size_t>(i)].x, before[static_cast<size_t>(i)].x, 0.01f);
        EXPECT_NEAR(after[static_cast<size_t>(i)].y, before[static_cast<size_t>(i)].y, 0.01f);
    }
}

TEST_F(Geometry, CameraCanvasKeepsAnOpaqueCameraAndLaysOutLikeAnOverlay) {
    GameObject* camera = GameObject::Create("GUICamera");
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    MakeButton("Btn", &canvas->GetGameObject(), {0, 0}, {100, 100});
    EXPECT_EQ(canvas->WorldCamera(), camera);
    // Taps are placed as for an overlay canvas: the camera changes neither the layout nor the hit
    // test.
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks.size(), 1u);
    Object::DestroyImmediate(camera);
    // The canvas must stop reporting a destroyed camera and not hand out a dangling pointer.
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
}

TEST_F(Geometry, SafeAreaInCanvasUnits) {
    Screen::SetSize(720, 1280);
    Screen::SetSafeArea({0, 40, 720, 1160});
    Canvas* canvas = MakeCanvas("Canvas", 0, 0);
    float scale = 720.0f / 1080;
    UIRect safe = canvas->SafeAreaInCanvasUnits();
    // The safe area is given in pixels from the bottom left. Divided by the scale of 0.667, the 40
    // pixel bottom margin becomes 60 units and the 1160 pixel height becomes 1740.
    EXPECT_NEAR(safe.y, 40 / scale, 0.01f);
    EXPECT_NEAR(safe.height, 1160 / scale, 0.01f);
    EXPECT_NEAR(safe.width, 1080, 0.01f);
    Vector2 min, max;
    canvas->SafeAreaAnchors(min, max);
    ExpectNear(min, {0, 40.0f / 1280}, 1e-5f);
    // Anchors are fractions of the screen: the safe top is at pixel 40 + 1160 = 1200, so the upper
    // anchor is 1200 / 1280 = 0.9375.
    ExpectNear(max, {1, 1200.0f / 1280}, 1e-5f);
}

TEST_F(Geometry, KeptInsetsScaleWithTheScreensHeight) {
    // The values are the top inset, the bottom inset and the screen height they were measured at.
    // On a 2340 high screen they leave 2340 - 120 - 60 = 2160 pixels.
    Screen::SetSafeAreaInsets({120, 60, 2340});
    EXPECT_EQ(Screen::GetSafeArea(), (SafeArea{0, 60, 1080, 2160}));
    Screen::SetSize(540, 1170); // a window half the reference's size keeps the same share clear
    EXPECT_EQ(Screen::GetSafeArea(), (SafeArea{0, 30, 540, 1080}));
    // At half the height these become 1000 and 500, more than the 1170 pixels there are. The
    // height stops at 0 while the bottom edge stays at 500.
    Screen::SetSafeAreaInsets({2000, 1000, 2340}); // more than the screen: nothing is safe, nothing below 0
    EXPECT_EQ(Screen::GetSafeArea(), (SafeArea{0, 500, 540, 0}));
    // Empty insets give the whole screen back.
    Screen::SetSafeAreaInsets({});
    EXPECT_EQ(Screen::GetSafeArea(), (SafeArea{0, 0, 540, 1170}));
}

TEST_F(Geometry, ATiltedRectangleSeenEdgeOnCannotTakeAPoint) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* card = MakeRect("Card", &canvas->GetGameObject(), {0, 0}, {200, 200});
    card->GetTransform().SetLocalEulerAngles({0, 90, 0});
    // Seeded with a recognisable value to show that a failed conversion leaves the output argument
    // as it was.
    Vector2 local{7, 7};
    // Turned 90 degrees about y, the card's plane runs along the view direction, so no single
    // point on it lies under the pointer.
    EXPECT_FALSE(card->ScreenPointToLocalPoint(ScreenOf({0, 0}), local));
    EXPECT_EQ(local, (Vector2{7, 7}));
    card->GetTransform().SetLocalEulerAngles({0, 0, 90}); // turned in the screen's plane
    // A quarter turn counterclockwise puts the card's own x axis along screen up, so 50 above the
    // centre is 50 along local x.
    ASSERT_TRUE(card->ScreenPointToLocalPoint(ScreenOf({0, 50}), local));
    ExpectNear(local, {50, 0});
}

TEST_F(Geometry, VerticalLayoutPlacesChildrenAndFitsItsHeight) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* list = MakeRect("List", &canvas->GetGameObject(), {0, 0}, {400, 100});
    // The pivot on the top edge keeps that edge in place while fitting grows the height from 100
    // to 205.
    list->SetPivot({0.5f, 1});
    auto* group = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The last two values are the top and bottom padding, the first two the sides.
    group->SetPadding({10, 10, 20, 30});
    group->SetSpacing(5);
    group->SetFitContentSize(true);
    RectTransform* a = MakeRect("A", &list->GetGameObject(), {0, 0}, {200, 100});
    RectTransform* hidden = MakeRect("Hidden", &list->GetGameObject(), {0, 0}, {200, 999});
    // An inactive child takes neither its 999 units nor a gap, so one spacing is counted between
    // the two visible children.
    hidden->GetGameObject().SetActive(false);
    RectTransform* b = MakeRect("B", &list->GetGameObject(), {0, 0}, {300, 50});
    b->SetPivot({0, 0}); // placement does not depend on the child's pivot

    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->Rect().height, 20 + 100 + 5 + 50 + 30);
    // The list's top edge is at canvas y 0 and its left edge at x -200.
    auto cornersA = a->GetWorldCorners();
    ExpectNear(cornersA[1], ScreenOf({-190, -20}));
    ExpectNear(cornersA[3], ScreenOf({10, -120}));
    auto cornersB = b->GetWorldCorners();
    // B starts below the padding, A and one gap: 20 + 100 + 5 = 125 down.
    ExpectNear(cornersB[1], ScreenOf({-190, -125}));
    ExpectNear(cornersB[3], ScreenOf({110, -175}));

    group->SetChildAlignment(LayoutAlignment::UpperCenter);
    group->SetControlChildCrossSize(true);
    Canvas::ForceUpdateCanvases();
    // The stretched width is the list's 400 less 10 of padding on either side. At its own width of
    // 200 a centred A would start at x -100, so the unchanged left edge below also depends on the
    // stretch.
    EXPECT_FLOAT_EQ(a->Rect().width, 380);
    ExpectNear(a->GetWorldCorners()[1], ScreenOf({-190, -20}));
}

TEST_F(Geometry, HorizontalLayoutWithCentredRow) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* row = MakeRect("Row", &canvas->GetGameObject(), {0, 0}, {500, 100});
    auto* group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(20);
    group->SetChildAlignment(LayoutAlignment::MiddleCenter);
    RectTransform* stars[3];
    for (int i = 0; i < 3; ++i) {
        stars[i] = MakeRect("Star" + std::to_string(i), &row->GetGameObject(), {0, 0}, {100, 60});
    }
    Canvas::ForceUpdateCanvases();
    // 340 wide in a 500 row: 80 spare on each side.
    ExpectNear(stars[0]->GetWorldCorners()[0], ScreenOf({-170, -30}));
    // Each star starts 120 units after the last, its width of 100 plus the gap of 20. Vertically,
    // 60 centred in 100 runs from -30 to 30.
    ExpectNear(stars[1]->GetWorldCorners()[0], ScreenOf({-50, -30}));
    ExpectNear(stars[2]->GetWorldCorners()[2], ScreenOf({170, 30}));
}

// A 600x400 viewport in the middle of the canvas over ten button rows of 100 units. The content
// hangs from the viewport's top edge and grows downwards to 1000, so a larger vertical offset
// moves it up and shows later rows.
class ScrollFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        RectTransform* viewport = MakeRect("Scroll", &canvas->GetGameObject(), {0, 0}, {600, 400});
        viewport->GetGameObject().AddComponent<Image>();
        scroll = viewport->GetGameObject().AddComponent<ScrollView>();
        content = MakeRect("Content", &viewport->GetGameObject(), {0, 0}, {600, 0});
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto* group = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        group->SetFitContentSize(true);
        group->SetControlChildCrossSize(true);
        for (int i = 0; i < 10; ++i) {
            MakeButton("Row" + std::to_string(i), &content->GetGameObject(), {0, 0}, {600, 100});
        }
        // Lays the rows out first, so the content already has its full height when the scroll view
        // receives it.
        Canvas::ForceUpdateCanvases();
        scroll->SetContent(content);
    }
    Canvas* canvas = nullptr;
    ScrollView* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollFixture, OffsetIsClampedToTheContent) {
    // The furthest offset is content less viewport, 1000 - 400 = 600. The widths are equal, so
    // there is no room sideways and the 50 asked for below is dropped.
    EXPECT_EQ(scroll->MaxOffset(), (Vector2{0, 600}));
    scroll->SetContentOffset({50, 250});
    EXPECT_EQ(scroll->ContentOffset(), (Vector2{0, 250}));
    ExpectNear(content->AnchoredPosition(), {0, 250});
    scroll->SetContentOffset({0, 5000});
    EXPECT_EQ(scroll->ContentOffset(), (Vector2{0, 600}));
    scroll->SetContentOffset({0, -10});
    EXPECT_EQ(scroll->ContentOffset(), (Vector2{0, 0}));

    scroll->SetContentOffset({0, 600});
    for (int i = 5; i < 10; ++i) {
        // Five rows are left, 500 units high, which lowers the limit to 100. The offset of 600 is
        // corrected by the layout pass, without another call to SetContentOffset.
        content->GetGameObject().Child(i)->SetActive(false);
    }
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(scroll->ContentOffset(), (Vector2{0, 100})) << "a shorter list pulls the offset back";
}

TEST_F(ScrollFixture, DraggingScrollsWithoutClickingAndHiddenRowsAreNotHit) {
    // Row 0 spans canvas y 200..100; row 4 (y -200..-300) lies below the viewport.
    Tap(ScreenOf({0, 150}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row0"}));
    clicks.clear();
    Tap(ScreenOf({0, -250}));
    EXPECT_TRUE(clicks.empty()) << "rows outside the viewport are clipped";
    EXPECT_EQ(boardDowns.size(), 1u);

    // The whole gesture is queued and handled in order within one frame. The pointer rises from
    // 150 to 350, so the content follows by 200, measured from the press and including the first
    // short move.
    Input::PushPointer(PointerPhase::Down, ScreenOf({0, 150}));
    Input::PushPointer(PointerPhase::Move, ScreenOf({0, 200}));
    Input::PushPointer(PointerPhase::Move, ScreenOf({0, 350}));
    Input::PushPointer(PointerPhase::Up, ScreenOf({0, 350}));
    FrameLoop::Step(Frame);
    EXPECT_TRUE(clicks.empty()) << "a drag is not a tap";
    EXPECT_EQ(scroll->ContentOffset(), (Vector2{0, 200}));

    Tap(ScreenOf({0, 150}));
    // At offset 200 the first two rows have left through the top, and Row2 now covers 200..100,
    // where Row0 was.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row2"}));
}

} // namespace
} // namespace UITest
