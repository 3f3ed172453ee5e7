/*
 * Checks which object receives a pointer event and what follows from it. Presses and releases are
 * queued as input, a frame step lets the event system process them, and the outcome is read from
 * two fixture lists: clicks holds the names of clicked buttons, and boardDowns the screen points
 * of presses that the interface let through to the board. Several tests compare both lists,
 * because a tap can fail to click and still be stopped. The lists grow within a test, so later
 * expectations count the earlier taps too.
 */
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace UITest {
namespace {

using HitTesting = UIFixture;

TEST_F(HitTesting, HigherCanvasBlocksWithAPlainPanelAndLetsThroughWhenGone) {
    Canvas* game = MakeCanvas("GameCanvas", 0);
    MakeButton("BtnPlay", &game->GetGameObject(), {0, 0}, {300, 120});
    Canvas* popup = MakeCanvas("PopupCanvas", 10);
    Image* panel = MakeImage("Blocker", &popup->GetGameObject(), {0, 0}, {1080, 2340});
    FrameLoop::Step(Frame);

    // Both canvases are hit and the higher sorting order comes first. A tap goes to the first
    // entry, so what lies beneath it gets nothing.
    auto hits = EventSystem::RaycastAll(ScreenOf({0, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Blocker");
    EXPECT_EQ(hits[1].gameObject->Name(), "BtnPlay");

    Tap(ScreenOf({0, 0}));
    EXPECT_TRUE(clicks.empty()) << "a panel with no button still blocks";
    EXPECT_TRUE(boardDowns.empty());
    panel->SetAlpha(0);
    Tap(ScreenOf({0, 0}));
    EXPECT_TRUE(clicks.empty()) << "so does a fully transparent one";

    // Turning off the raycast target is what lets taps through; alpha plays no part, as the panel
    // is still transparent here.
    panel->SetRaycastTarget(false);
    Tap(ScreenOf({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnPlay"}));
    EXPECT_TRUE(boardDowns.empty()) << "the tap on the button never reaches the board";

    // The popup canvas drawn below the game canvas no longer covers it.
    panel->SetRaycastTarget(true);
    popup->SetSortingOrder(-1);
    Tap(ScreenOf({0, 0}));
    // The second entry is another BtnPlay, since order -1 puts the panel behind the game canvas at
    // 0.
    EXPECT_EQ(clicks.size(), 2u);

    Tap(ScreenOf({0, 600}));
    // (0, 600) is outside the 300x120 button but inside the panel, which stops the press even from
    // behind.
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_TRUE(boardDowns.empty()) << "the full-screen panel blocks everywhere";

    popup->GetGameObject().SetActive(false);
    Tap(ScreenOf({0, 600}));
    ASSERT_EQ(boardDowns.size(), 1u) << "empty space goes to the board";
    EXPECT_EQ(boardDowns[0], ScreenOf({0, 600}));
}

TEST_F(HitTesting, LaterSiblingIsOnTopAndSetAsLastSiblingReorders) {
    Canvas* canvas = MakeCanvas("Canvas");
    // First spans x -150..150 and Second -50..250, so the taps at x 50 fall on both and the
    // sibling order decides.
    Button* first = MakeButton("First", &canvas->GetGameObject(), {0, 0}, {300, 300});
    MakeButton("Second", &canvas->GetGameObject(), {100, 0}, {300, 300});
    // A label inside the first button catches the tap for its button.
    RectTransform* label = MakeRect("Label", &first->GetGameObject(), {0, 0}, {100, 50});
    label->GetGameObject().AddComponent<Text>()->SetText("OK");

    Tap(ScreenOf({50, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second"}));

    // The label moves along with its parent, so both end up in front of Second.
    first->GetGameObject().GetComponent<RectTransform>()->SetAsLastSibling();
    Tap(ScreenOf({50, 0}));
    auto hits = EventSystem::RaycastAll(ScreenOf({50, 0}));
    // The label reaches from -50 to 50, so x 50 is right on its edge, and the edge counts as
    // inside. A child lies in front of its parent, yet the click is reported for First, the button
    // that holds the label.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Label");
    EXPECT_EQ(hits[1].gameObject->Name(), "First");
    EXPECT_EQ(hits[2].gameObject->Name(), "Second");
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(HitTesting, PressOnOneButtonAndReleaseOnAnotherClicksNothing) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* a = MakeButton("A", &canvas->GetGameObject(), {-300, 0}, {200, 200});
    MakeButton("B", &canvas->GetGameObject(), {300, 0}, {200, 200});

    Input::PushPointer(PointerPhase::Down, ScreenOf({-300, 0}));
    // A frame runs between press and release, so the pressed state and its tint can be seen.
    FrameLoop::Step(Frame);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(a->CurrentColor(), a->Colors().pressedColor);
    Input::PushPointer(PointerPhase::Move, ScreenOf({300, 0}));
    Input::PushPointer(PointerPhase::Up, ScreenOf({300, 0}));
    FrameLoop::Step(Frame);
    // A click needs press and release on the same button; B saw just the release.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a->IsPressed());

    // Released over empty space: nothing, and the release does not reach the board as a tap.
    Input::PushPointer(PointerPhase::Down, ScreenOf({-300, 0}));
    Input::PushPointer(PointerPhase::Up, ScreenOf({0, 800}));
    FrameLoop::Step(Frame);
    EXPECT_TRUE(clicks.empty());

    // Leaving and coming back before the release still clicks, once.
    Input::PushPointer(PointerPhase::Down, ScreenOf({-300, 0}));
    Input::PushPointer(PointerPhase::Move, ScreenOf({300, 0}));
    // (-290, 10) is back inside A, which covers x -400..-200. The detour over B does not end the
    // press.
    Input::PushPointer(PointerPhase::Move, ScreenOf({-290, 10}));
    Input::PushPointer(PointerPhase::Up, ScreenOf({-290, 10}));
    FrameLoop::Step(Frame);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    // Covers all three gestures: each press began on a button, so none of them went to the board.
    EXPECT_TRUE(boardDowns.empty());
}

TEST_F(HitTesting, ButtonsThatCannotBeUsedIgnoreTaps) {
    struct Case {
        const char* name;
        void (*disable)(Button&);
        // Separates being unusable from being absent: an inactive object is no longer hit, so its
        // tap lands on the board.
        bool blocks; // the tap still stops at the interface
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }, true},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }, true}, // its image still blocks
        {"object inactive", [](Button& b) { b.GetGameObject().SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clean();
        // The lists are emptied for each case, so that the counts below belong to one tap.
        clicks.clear();
        boardDowns.clear();
        Canvas* canvas = MakeCanvas("Canvas");
        Button* button = MakeButton("Btn", &canvas->GetGameObject(), {0, 0}, {200, 200});
        c.disable(*button);
        Tap(ScreenOf({0, 0}));
        EXPECT_TRUE(clicks.empty());
        EXPECT_EQ(boardDowns.size(), c.blocks ? 0u : 1u);
        // Calls the button without any pointer event, so the state has to be checked by the click
        // itself and not just by the hit test.
        button->Click();
        EXPECT_TRUE(clicks.empty()) << "a scripted click honours the same state";
    }
}

TEST_F(HitTesting, LosingInteractabilityDuringAPressCancelsTheClick) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Btn", &canvas->GetGameObject(), {0, 0}, {200, 200});
    Input::PushPointer(PointerPhase::Down, ScreenOf({0, 0}));
    FrameLoop::Step(Frame);
    button->SetInteractable(false);
    // The colour follows the change at once, without waiting for a frame.
    EXPECT_EQ(button->CurrentColor(), button->Colors().disabledColor);
    Input::PushPointer(PointerPhase::Up, ScreenOf({0, 0}));
    FrameLoop::Step(Frame);
    // The press began while the button was usable, so the state has to be looked at again on
    // release.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTesting, ListenersAreRemovableByIdentityEvenWhileTheClickRuns) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("Btn", &canvas->GetGameObject(), {0, 0}, {200, 200});
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after AddListener returns, while the
    // listener needs it later to remove itself.
    int once = 0;
    once = button->OnClick().AddListener([&] {
        calls.push_back("once");
        button->OnClick().RemoveListener(once);
    });
    int later = button->OnClick().AddListener([&] { calls.push_back("later"); });
    int removedByFirst = 0;
    button->OnClick().AddListener([&] {
        calls.push_back("remover");
        button->OnClick().RemoveListener(removedByFirst);
    });
    // Registered last, so its turn comes after the remover has taken it out.
    removedByFirst = button->OnClick().AddListener([&] { calls.push_back("never"); });

    Tap(ScreenOf({0, 0}));
    // Listeners run in the order they were added. Removing the running one does not skip the next,
    // and one removed before its turn is not called even though it was there when the click began.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "later", "remover"}));
    EXPECT_TRUE(button->OnClick().RemoveListener(later));
    // An id works once; a second removal reports false and changes nothing.
    EXPECT_FALSE(button->OnClick().RemoveListener(later));
    calls.clear();
    Tap(ScreenOf({0, 0}));
    // The remover runs again with an id that is already gone, which must do no harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover"}));
}

TEST_F(HitTesting, ACloneKeepsItsOwnCopyOfTheListeners) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* original = MakeButton("Btn", &canvas->GetGameObject(), {0, 0}, {200, 200});
    std::unique_ptr<Component> copy = original->CloneComponent();
    auto* clone = dynamic_cast<Button*>(copy.get());
    ASSERT_NE(clone, nullptr);
    // The one listener is the fixture's own, added by MakeButton to record the name in clicks.
    EXPECT_EQ(clone->OnClick().ListenerCount(), 1);
    clone->OnClick().RemoveAllListeners();
    // Emptying the clone's list leaves the original's alone, so the two do not share storage.
    EXPECT_EQ(original->OnClick().ListenerCount(), 1);
    original->Click();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Btn"}));
}

TEST_F(HitTesting, ToggleTapRaisesTheNewStateAndSetIsOnStaysSilent) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Toggle", &canvas->GetGameObject(), {0, 0}, {200, 100});
    auto* toggle = image->GetGameObject().AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->OnValueChanged().AddListener([&](bool on) { changes.push_back(on); });

    toggle->SetIsOn(false);
    // Ends switched on, so that the first tap below turns it off.
    toggle->SetIsOn(true);
    EXPECT_TRUE(changes.empty());

    Tap(ScreenOf({0, 0}));
    EXPECT_FALSE(toggle->IsOn());
    Tap(ScreenOf({0, 0}));
    // The listener gets the state after the change: off, then on.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    toggle->SetInteractable(false);
    Tap(ScreenOf({0, 0}));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(changes.size(), 2u);
    // A toggle that cannot be used keeps its state but still stops the tap, as a button does.
    EXPECT_TRUE(boardDowns.empty());
}

TEST_F(HitTesting, EventsAlreadyConsumedAreLeftAlone) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeButton("Btn", &canvas->GetGameObject(), {0, 0}, {200, 200});
    int earlier = FrameLoop::AddHandler(FramePhase::Input, [] {
        for (PointerEvent& event : Input::PointerEvents()) {
            event.consumed = true;
        }
    }, EventSystem::InputOrder - 1);
    Tap(ScreenOf({0, 0}));
    // Handlers belong to the frame loop, not to this test; left in place it would go on consuming
    // the pointer events of later frames.
    FrameLoop::RemoveHandler(earlier);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTesting, RaycastAtPointerListsWhatIsUnderThePointerTopFirst) {
    Canvas* low = MakeCanvas("Low", 1);
    MakeImage("Back", &low->GetGameObject(), {0, 0}, {500, 500});
    Canvas* high = MakeCanvas("High", 5);
    MakeImage("Front", &high->GetGameObject(), {0, 0}, {100, 100});
    Input::PushPointer(PointerPhase::Move, ScreenOf({10, 10}));
    // The step takes in the move, so that RaycastAtPointer has a current position to work from.
    FrameLoop::Step(Frame);
    auto hits = EventSystem::RaycastAtPointer();
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Front");
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[1].gameObject->Name(), "Back");
    // The 500 unit square ends at x 250, so nothing is hit at 300.
    EXPECT_TRUE(EventSystem::RaycastAll(ScreenOf({300, 0})).empty());
}

} // namespace
} // namespace UITest

namespace UITest {
namespace {

TEST_F(HitTesting, AClickMayDestroyOrHideItsOwnScreen) {
    Canvas* canvas = MakeCanvas("Popup");
    Button* close = MakeButton("BtnClose", &canvas->GetGameObject(), {0, 0}, {200, 200});
    Button* hide = MakeButton("BtnHide", &canvas->GetGameObject(), {0, 400}, {200, 200});
    // MakeButton's recording listener was added earlier and runs first, so the name is in clicks
    // before the canvas goes away.
    close->OnClick().AddListener([canvas] { Object::DestroyImmediate(&canvas->GetGameObject()); });
    hide->OnClick().AddListener([canvas] { canvas->GetGameObject().SetActive(false); });

    // Hiding comes first because it can be undone for the second half; destroying cannot.
    Tap(ScreenOf({0, 400}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnHide"}));
    Tap(ScreenOf({0, 400}));
    EXPECT_EQ(boardDowns.size(), 1u) << "a hidden screen no longer blocks";

    canvas->GetGameObject().SetActive(true);
    // Down, up and a second down in one frame: the second down must not touch the destroyed button.
    Input::PushPointer(PointerPhase::Down, ScreenOf({0, 0}));
    Input::PushPointer(PointerPhase::Up, ScreenOf({0, 0}));
    // The first pair has destroyed the canvas by now, so this press has to be hit tested afresh.
    // It finds nothing and goes to the board as the second entry.
    Input::PushPointer(PointerPhase::Down, ScreenOf({0, 0}));
    Input::PushPointer(PointerPhase::Up, ScreenOf({0, 0}));
    FrameLoop::Step(Frame);
    EXPECT_EQ(clicks, (std::vector<std::string>{"BtnHide", "BtnClose"}));
    EXPECT_EQ(boardDowns.size(), 2u);
    EXPECT_TRUE(Canvas::ActiveCanvases().empty());
}

} // namespace
} // namespace UITest
