// The frame loop lays the interface out only after something it reads has changed. After each
// kind of change one frame must leave every rectangle where a forced pass puts it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/ui/UITestFixture.h"

namespace UITest {
namespace {

// One rectangle at one moment, held by value so that it outlives later layout passes. The path
// tells which object differs when a comparison fails.
struct Placement {
    std::string path;
    Vector3 localPosition;
    Vector3 localScale;
    UIRect rect;
};

// Walks depth first, parent before children. An object without a rectangle adds no entry, but its
// children are still visited. The fixed order lets two snapshots of the same tree be compared
// index by index.
void Collect(GameObject& object, std::vector<Placement>& out) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        out.push_back({object.Path(), object.GetTransform().LocalPosition(), object.GetTransform().LocalScale(),
                       rect->Rect()});
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Collect(*object.Child(i), out);
    }
}

// Gives the changes something to disturb: a fitted list of four rows, 4 * 80 + 3 * 10 = 350 units
// high, and a corner rectangle that depends on the canvas size alone.
class LayoutPass : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas("Canvas");
        list = MakeRect("List", &canvas->GetGameObject(), {0, 300}, {400, 100});
        list->SetPivot({0.5f, 1});
        group = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetFitContentSize(true);
        for (int i = 0; i < 4; ++i) {
            rows.push_back(MakeRect("Row" + std::to_string(i), &list->GetGameObject(), {0, 0}, {300, 80}));
        }
        corner = MakeRect("Corner", &canvas->GetGameObject(), {0, 0}, {50, 50});
        corner->SetAnchors({1, 1}, {1, 1});
        // Settles the first layout, so that a later pass is due to the change under test and not
        // to the setup.
        FrameLoop::Step(Frame);
    }

    std::vector<Placement> Placements() const {
        std::vector<Placement> out;
        Collect(canvas->GetGameObject(), out);
        return out;
    }

    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    VerticalLayoutGroup* group = nullptr;
    // Row4 is appended during the test, and the first entry is left pointing at a destroyed
    // object, so later changes must not use it.
    std::vector<RectTransform*> rows;
    RectTransform* corner = nullptr;
};

TEST_F(LayoutPass, OneFrameAfterAnyChangeEveryRectangleIsWhereAForcedPassPutsIt) {
    GameObject* outside = GameObject::Create("Outside");
    // The changes build on one another and depend on this order: a row is shown again after being
    // hidden, and the scroll view takes the row added earlier. Insert new ones with care for which
    // rows still exist.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a row hidden", [&] { rows[1]->GetGameObject().SetActive(false); }},
        {"the row shown again", [&] { rows[1]->GetGameObject().SetActive(true); }},
        {"a row resized", [&] { rows[0]->SetSizeDelta({300, 150}); }},
        {"a row moved by hand", [&] { rows[2]->GetTransform().SetLocalPosition({99, 99, 0}); }},
        {"a row moved to the front", [&] { rows[3]->SetAsFirstSibling(); }},
        {"a row added", [&] { rows.push_back(MakeRect("Row4", &list->GetGameObject(), {0, 0}, {300, 40})); }},
        {"a row destroyed", [&] { Object::Destroy(&rows[0]->GetGameObject()); }},
        {"a row moved out of the list", [&] { rows[2]->GetGameObject().SetParent(outside, false); }},
        {"the spacing changed", [&] { group->SetSpacing(30); }},
        {"the padding changed", [&] { group->SetPadding({5, 5, 40, 0}); }},
        {"the children stretched", [&] { group->SetControlChildCrossSize(true); }},
        {"the group switched off", [&] { group->SetEnabled(false); }},
        {"the group switched on", [&] { group->SetEnabled(true); }},
        {"the list's pivot moved", [&] { list->SetPivot({0.5f, 0.5f}); }},
        {"the corner's anchors moved", [&] { corner->SetAnchors({0, 0}, {0, 0}); }},
        {"the screen turned", [&] { Screen::SetSize(2340, 1080); }},
        {"the scaler follows the height", [&] {
             // On the turned 2340x1080 screen this makes the scale 1080 / 2340 = 0.46.
             canvas->GetGameObject().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
         }},
        {"a scroll view added around the list", [&] {
             auto* scroll = list->GetGameObject().AddComponent<ScrollView>();
             // The last row is then both a child of the layout group and the scroll view's
             // content, so two components place the same rectangle.
             scroll->SetContent(rows.back());
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        // One ordinary frame comes first, and its result is stored before the forced pass, which
        // would otherwise hide a change the frame loop had missed. The forced pass also gives the
        // next change a settled start.
        FrameLoop::Step(Frame);
        const std::vector<Placement> laidOut = Placements();
        Canvas::ForceUpdateCanvases();
        const std::vector<Placement> forced = Placements();
        // Stops the test on a mismatch, as the loop reads both lists with the same index.
        ASSERT_EQ(laidOut.size(), forced.size());
        for (size_t i = 0; i < forced.size(); ++i) {
            SCOPED_TRACE(forced[i].path);
            // Exact equality holds both passes to the same result, for instance 3 * 80 + 2 * 10 =
            // 260 for the list's height with one row hidden.
            EXPECT_EQ(laidOut[i].localPosition, forced[i].localPosition);
            EXPECT_EQ(laidOut[i].localScale, forced[i].localScale);
            EXPECT_EQ(laidOut[i].rect, forced[i].rect);
        }
    }
}

} // namespace
} // namespace UITest
