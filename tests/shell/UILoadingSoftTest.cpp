/*
 * Puts the soft loading overlay above a dialog and then above the bare board, and taps through it
 * to see who gets the pointer.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "platform/ui/Button.h"
#include "shell/screens/UILoading_Soft.h"
#include "shell/screens/UIPopupDialog.h"

namespace ShellTest {
namespace {

using Velloc::GUI::GUIStatus;

using SoftOverlay = ShellFixture;

// While the soft overlay is up no tap reaches a screen below it or the board; once it hides,
// both get their taps again.
TEST_F(SoftOverlay, BlocksEveryTapWhileShown) {
    int presses = 0;
    manager->ShowPopupDialog1Button(
        "Ad", "Watch to get a reward", [&] { ++presses; }, "");
    GameObject& ok =
        *manager->GetGUI<UIPopupDialog>(GUIName::UIPopupDialogHandler)->GetGameObject().Find("Panel/BtnOK");
    // Taken while the dialog is up and laid out; the same point is used again after it has been
    // hidden and shown.
    Vector2 onButton = CentreOf(ok);
    const Vector2 corners[] = {{1, 1}, {1079, 2339}, {540, 1170}};

    ASSERT_TRUE(manager->ShowGUI(GUIName::UILoading_SoftHandler));
    ASSERT_NE(manager->GetGUI<UILoading_Soft>(GUIName::UILoading_SoftHandler), nullptr);
    Tap(onButton);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(manager->HandlerAt(GUIName::UIPopupDialogHandler)->status(), GUIStatus::Showed);

    // With the dialog gone, only the overlay stands between the taps and the board.
    manager->HideGUI(GUIName::UIPopupDialogHandler);
    for (Vector2 at : corners) {
        Tap(at);
    }
    EXPECT_TRUE(boardDowns.empty());

    manager->HideGUI(GUIName::UILoading_SoftHandler);
    Tap(corners[2]);
    EXPECT_EQ(boardDowns.size(), 1u);
    manager->ShowPopupDialog1Button(
        "Ad", "Watch to get a reward", [&] { ++presses; }, "");
    Tap(onButton);
    // Exactly one press: the tap blocked earlier was dropped, not held back for later.
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace ShellTest
