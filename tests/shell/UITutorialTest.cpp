/*
 * Checks the tutorial overlay one step at a time: its text, closing taps, highlighted copy, and
 * hand and zoom markers. A step is a UITutorial::Data object that a test fills in and passes to
 * ShowGUI; the overlay switches on the parts that the step asks for and runs the step's
 * before-hide callback when it goes. Most checks follow a show or hide directly, so the overlay
 * must be up to date within the same frame. Taps go through the screen, which lets the tests see
 * whether the overlay or the board behind it got them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ShellFixture.h"
#include "foundation/gui/GUIParameter.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/screens/UITutorial.h"

namespace ShellTest {
namespace {

using Velloc::GUI::GUIParameter;

class TutorialOverlay : public ShellFixture {
protected:
    UITutorial* Overlay() { return manager->GetGUI<UITutorial>(GUIName::UITutorialHandler); }
    bool Shown() { return manager->IsShowed(GUIName::UITutorialHandler); }
    void Show(const std::shared_ptr<UITutorial::Data>& data) {
        ASSERT_TRUE(manager->ShowGUI(GUIName::UITutorialHandler, GUIParameter{data}));
    }
    void Hide() { manager->HideGUI(GUIName::UITutorialHandler); }
    // Takes the parents into account, so a part under a hidden parent is not active. A path that
    // finds nothing also counts as not active.
    bool Active(const std::string& path) {
        GameObject* part = Overlay()->GetGameObject().Find(path);
        return part != nullptr && part->ActiveInHierarchy();
    }
    // A step that counts its hides.
    std::shared_ptr<UITutorial::Data> Counted(int& hides, bool isAllowClose) {
        auto data = std::make_shared<UITutorial::Data>(nullptr);
        data->SetTutorialText("step");
        data->SetIsAllowClose(isAllowClose);
        data->SetOnBeforeHide([&hides] { ++hides; });
        return data;
    }
    // A screen point in the middle of the left half, away from the overlay's text.
    static Vector2 Somewhere() { return {270, 1500}; }
};

TEST_F(TutorialOverlay, ATextOnlyStepShowsTheTextAlone) {
    auto data = std::make_shared<UITutorial::Data>(nullptr);
    data->SetTutorialText("Use the <Undo> to return to the most recent action");
    Show(data);
    EXPECT_TRUE(Active("Text"));
    EXPECT_FALSE(Active("Hand"));
    EXPECT_FALSE(Active("Zoom"));
    EXPECT_FALSE(Active("HighLightBG"));
    Text* label = Overlay()->tmpTutorial();
    // The angle brackets must survive: "<Undo>" is text for the player here, not a markup tag to
    // be dropped.
    EXPECT_EQ(label->PlainText(), "Use the <Undo> to return to the most recent action");
}

TEST_F(TutorialOverlay, OnlyAClosableStepClosesOnATapOnEmptySpaceAndOtherwiseLetsTheTapThrough) {
    struct Case {
        bool isAllowClose;
        bool hidden;
        bool reachesBoard;
    };
    // A step that may not close stays up and the board gets the tap; a closable step hides and
    // keeps the tap for itself.
    for (const Case& c : {Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.isAllowClose ? "closable" : "not closable");
        int hides = 0;
        Show(Counted(hides, c.isAllowClose));
        // Empties the record so that the count below belongs to this case's tap alone.
        boardDowns.clear();
        Tap(Somewhere());
        EXPECT_EQ(!Shown(), c.hidden);
        EXPECT_EQ(hides, c.hidden ? 1 : 0);
        EXPECT_EQ(boardDowns.size(), c.reachesBoard ? 1u : 0u);
        // For the closable step the overlay is already hidden, so this second hide must not run
        // the callback again. For the other step it is the hide that runs it.
        Hide();
        EXPECT_EQ(hides, 1); // every hide runs it, once
    }
}

TEST_F(TutorialOverlay, AHideAndTheNextShowInOneFrameRunTheOldStepsHideAndShowTheNewStep) {
    int firstHides = 0;
    int secondHides = 0;
    // No Steps call stands between this show, the hide and the next show, so a callback put off to
    // a later frame would leave firstHides at 0.
    Show(Counted(firstHides, false));
    Hide();
    auto next = Counted(secondHides, false);
    next->SetTutorialText("next");
    Show(next);
    EXPECT_EQ(firstHides, 1);
    EXPECT_EQ(secondHides, 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Overlay()->tmpTutorial()->PlainText(), "next");
}

TEST_F(TutorialOverlay, TheCopyStandsWhereItsSourceIsTakesTapsAndGoesWithItsStep) {
    // A button of another screen, off the centre and scaled.
    GameObject* gamePlayRoot = nullptr;
    ASSERT_TRUE(manager->ShowGUI(GUIName::UIGamePlayHandler));
    gamePlayRoot = &manager->GetGUI<Velloc::GUI::GUIBase>(GUIName::UIGamePlayHandler)->GetGameObject();
    GameObject* source = gamePlayRoot->Find("HelpUFO");
    ASSERT_NE(source, nullptr);
    // A scale other than 1 shows that the copy takes over its source's scale and does not start
    // from the default.
    source->GetTransform().SetLocalScale({1.2f, 1.2f, 1});
    // Brings the layout up to date first, so the overlay reads the source's final position when it
    // places the copy.
    Canvas::ForceUpdateCanvases();

    GameObject* received = nullptr;
    auto data = std::make_shared<UITutorial::Data>(nullptr);
    data->SetUIHighLightGobj(source);
    data->SetOnUIHighLightInstantiateObj([&received](GameObject* copy) { received = copy; });
    Show(data);
    GameObject* copy = Overlay()->highLightCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(received, copy);
    EXPECT_NE(received, source);
    EXPECT_TRUE(Active("HighLightBG/HelpUFO"));
    // The copy's own layout must be settled too before its position is compared.
    Canvas::ForceUpdateCanvases();
    const Vector3 at = copy->GetTransform().Position();
    const Vector3 from = source->GetTransform().Position();
    EXPECT_NEAR(at.x, from.x, 0.5f);
    EXPECT_NEAR(at.y, from.y, 0.5f);
    EXPECT_FLOAT_EQ(copy->GetTransform().LocalScale().x, 1.2f);

    // The copy, on top of the dark background, takes the tap its source would.
    int clicks = 0;
    // The listener is added to the copy and not to the source, so one click proves that the copy
    // itself was hit.
    copy->GetComponent<Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    Tap(CentreOf(*copy));
    EXPECT_EQ(clicks, 1);

    // The next step's copy replaces it; a hide takes the last one away.
    Hide();
    // Shows the same step object again, which must make a new copy while the first one goes
    // inactive.
    Show(data);
    GameObject* second = Overlay()->highLightCopy();
    EXPECT_FALSE(copy->ActiveInHierarchy());
    Hide();
    EXPECT_EQ(Overlay()->highLightCopy(), nullptr);
    EXPECT_FALSE(second->ActiveInHierarchy());
    // After a hide the copy is at once inactive and no longer returned, but its object is expected
    // to be gone from the tree one frame later.
    Steps(1);
    EXPECT_EQ(Overlay()->GetGameObject().Find("HighLightBG")->ChildCount(), 0);
}

TEST_F(TutorialOverlay, TheHandLandsOnTheBoardPointAtEveryScreenShape) {
    // The board camera as the gameplay scene places it: above and in front, looking down.
    GameObject* cameraObject = GameObject::Create("GameCamera");
    cameraObject->GetTransform().SetPosition({1, 10, -4});
    cameraObject->GetTransform().SetLocalEulerAngles({70, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    const Vector3 point{2.5f, 0, 3};
    // A tall screen (1080 / 2340, about 0.46) and a wider one (1440 / 1920 = 0.75). A marker
    // placed with one fixed aspect or scale would miss on at least one of them.
    for (auto [width, height] : {std::pair{1080, 2340}, std::pair{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::SetSize(width, height);
        auto data = std::make_shared<UITutorial::Data>(camera);
        // Hand and zoom get the same world point, so one expected screen point serves both
        // markers.
        data->SetHandWPos(point);
        data->SetZoomWPos(point);
        Show(data);
        Canvas::ForceUpdateCanvases();
        // Computed after SetSize, because the projection depends on the screen's shape.
        const Vector3 expected = camera->WorldToScreenPoint(point);
        for (RectTransform* marker : {Overlay()->handGobj(), Overlay()->zoomRect()}) {
            ASSERT_TRUE(marker->GetGameObject().ActiveInHierarchy());
            const Vector3 shown = marker->GetTransform().Position();
            EXPECT_NEAR(shown.x, expected.x, 1.0f);
            EXPECT_NEAR(shown.y, expected.y, 1.0f);
        }
        Hide();
    }
}

// The order of the two steps is the point: the first leaves the text at (0, 300), and the second,
// which names no place, must not inherit it.
TEST_F(TutorialOverlay, AStepWithoutATextPlaceShowsTheTextWhereTheLayoutPutsIt) {
    auto placed = std::make_shared<UITutorial::Data>(nullptr);
    placed->SetTutorialText("placed");
    placed->SetTutorialTextAnchorPos(Vector2{0, 300});
    Show(placed);
    EXPECT_EQ(Overlay()->textRect()->AnchoredPosition(), (Vector2{0, 300}));
    Hide();
    auto laidOut = std::make_shared<UITutorial::Data>(nullptr);
    laidOut->SetTutorialText("laid out");
    Show(laidOut);
    EXPECT_NE(Overlay()->textRect()->AnchoredPosition(), (Vector2{0, 300}));
}

} // namespace
} // namespace ShellTest
