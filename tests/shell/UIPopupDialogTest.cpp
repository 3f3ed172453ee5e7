/*
 * Opens the popup dialog through the manager's one-button and two-button calls or with a record of
 * its own, and checks labels, visible buttons, icon, callbacks and hiding. The same dialog object
 * serves repeated shows within a test, so several tests look for things left over from the show
 * before. Button presses go either straight to Click or through a simulated tap, and the last two
 * tests combine both to check that one show runs its callback at most once, with and without a
 * hide transition.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ShellFixture.h"
#include "foundation/gui/GUIEnums.h"
#include "platform/motion/AnimationCurve.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/screens/UIPopupDialog.h"

namespace ShellTest {
namespace {

using Velloc::GUI::GUIParameter;
using Velloc::GUI::GUIStatus;

class PopupDialog : public ShellFixture {
protected:
    // The manager gives back the same dialog on later shows, so state seen through this pointer
    // can come from an earlier one.
    UIPopupDialog* Dialog() { return manager->GetGUI<UIPopupDialog>(GUIName::UIPopupDialogHandler); }
    // Find's result is dereferenced unchecked, so the path must name an existing object below the
    // dialog.
    GameObject& Part(const std::string& path) { return *Dialog()->GetGameObject().Find(path); }
    std::string TextOf(const std::string& path) { return Part(path).GetComponent<Text>()->GetText(); }
    bool Active(const std::string& path) { return Part(path).ActiveSelf(); }
    Button* ButtonAt(const std::string& path) { return Part(path).GetComponent<Button>(); }
    GUIStatus Status() { return manager->HandlerAt(GUIName::UIPopupDialogHandler)->status(); }
};

TEST_F(PopupDialog, CaptionsAndButtonsFollowTheKindOfDialog) {
    struct Case {
        const char* label;
        // Takes the manager as an argument so that the lambdas in the table need no captures.
        std::function<void(GUIManager&)> open;
        bool yesNo;
        // Captions are expected on hidden buttons as well. After the case that names its button
        // Retry, the two-button case must read OK there again, so an old caption cannot linger
        // unseen.
        const char* no;
        const char* yes;
        const char* ok;
    };
    const Case cases[] = {
        {"one button, no name",
         [](GUIManager& m) { m.ShowPopupDialog1Button("Oops", "No network", nullptr, ""); }, false, "NO",
         "YES", "OK"},
        {"one button, named",
         [](GUIManager& m) { m.ShowPopupDialog1Button("Oops", "No network", nullptr, "Retry"); }, false, "NO",
         "YES", "Retry"},
        {"two buttons, named",
         [](GUIManager& m) {
             m.ShowPopupDialog2Button("Oops", "No network", nullptr, nullptr, "Later", "Sure");
         },
         true, "Later", "Sure", "OK"},
        // Two-button captions are taken as given, empty ones too.
        {"two buttons, empty names",
         [](GUIManager& m) { m.ShowPopupDialog2Button("Oops", "No network", nullptr, nullptr, "", ""); },
         true, "", "", "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.open(*manager);
        ASSERT_EQ(Status(), GUIStatus::Showed);
        EXPECT_EQ(TextOf("Panel/Title"), "Oops");
        EXPECT_EQ(TextOf("Panel/Description"), "No network");
        EXPECT_EQ(TextOf("Panel/BtnNo/Text"), c.no);
        EXPECT_EQ(TextOf("Panel/BtnYes/Text"), c.yes);
        EXPECT_EQ(TextOf("Panel/BtnOK/Text"), c.ok);
        // One flag decides all three: No and Yes appear together, and OK exactly when they do not.
        EXPECT_EQ(Active("Panel/BtnNo"), c.yesNo);
        EXPECT_EQ(Active("Panel/BtnYes"), c.yesNo);
        EXPECT_EQ(Active("Panel/BtnOK"), !c.yesNo);
        EXPECT_FALSE(Active("Panel/Icon")); // no icon in a record made by the manager
        manager->HideGUI(GUIName::UIPopupDialogHandler);
    }
}

TEST_F(PopupDialog, OneButtonDialogLogsItsLine) {
    LogCapture log;
    manager->ShowPopupDialog1Button("t", "d", nullptr, "");
    // The line is expected for any one-button dialog, even this one that has nothing to do with a
    // level.
    EXPECT_EQ(log.Count("[GUIManager] DoDownloadLevelModel | ShowPopupDialog1Button"), 1) << Dump(log);
}

TEST_F(PopupDialog, IconShowsOnlyWithASprite) {
    auto withIcon = std::make_shared<UIPopupDialog::Data>(UIPopupDialog::PopupType::OK, "Gift", "A chest",
                                                          nullptr, nullptr, nullptr);
    withIcon->SetIconSprite("icon_chest");
    manager->ShowGUI(GUIName::UIPopupDialogHandler, GUIParameter{withIcon});
    EXPECT_TRUE(Active("Panel/Icon"));
    EXPECT_EQ(Part("Panel/Icon").GetComponent<Image>()->Sprite(), "icon_chest");
    manager->HideGUI(GUIName::UIPopupDialogHandler);

    // This record is passed by value and the one above by shared pointer; the title check below
    // shows that both forms are taken.
    manager->ShowGUI(GUIName::UIPopupDialogHandler,
                     GUIParameter{UIPopupDialog::Data(UIPopupDialog::PopupType::OK, "Plain", "", nullptr,
                                                      nullptr, nullptr)});
    // The first show switched the icon on, so the second has to switch it off and not merely leave
    // it alone.
    EXPECT_FALSE(Active("Panel/Icon"));
    EXPECT_EQ(TextOf("Panel/Title"), "Plain");
}

// Without a record (no element, or one of another type) the dialog shows what it held before.
TEST_F(PopupDialog, ShowWithoutARecordKeepsTheLabels) {
    manager->ShowPopupDialog2Button("Quit?", "Progress is kept", nullptr, nullptr, "Stay", "Quit");
    manager->HideGUI(GUIName::UIPopupDialogHandler);
    // The string has the same text as the title, yet it is not a record and must not be treated as
    // one.
    for (const GUIParameter& parameter : {GUIParameter{}, GUIParameter{std::string("Quit?")}}) {
        ASSERT_TRUE(manager->ShowGUI(GUIName::UIPopupDialogHandler, parameter));
        // The record is gone while the labels remain, so the texts come from the label objects and
        // not from a kept record.
        EXPECT_EQ(Dialog()->data(), nullptr);
        EXPECT_EQ(TextOf("Panel/Title"), "Quit?");
        EXPECT_EQ(TextOf("Panel/BtnNo/Text"), "Stay");
        EXPECT_TRUE(Active("Panel/BtnYes"));
        EXPECT_FALSE(Active("Panel/BtnOK"));
        // The buttons still work and hide the dialog; they run no callback.
        ButtonAt("Panel/BtnYes")->Click();
        EXPECT_EQ(Status(), GUIStatus::Hidden);
    }
}

TEST_F(PopupDialog, EachButtonRunsItsOwnCallbackAndHides) {
    std::string pressed;
    // Gives every record all three callbacks, each adding its own word, so a button wired to the
    // wrong one leaves the wrong word.
    auto record = [&] {
        return std::make_shared<UIPopupDialog::Data>(
            UIPopupDialog::PopupType::yesNo, "t", "d", [&] { pressed += "no,"; }, [&] { pressed += "yes,"; },
            [&] { pressed += "ok,"; });
    };
    const struct {
        UIPopupDialog::PopupType type;
        const char* button;
        const char* expected;
    } cases[] = {
        {UIPopupDialog::PopupType::yesNo, "Panel/BtnNo", "no,"},
        {UIPopupDialog::PopupType::yesNo, "Panel/BtnYes", "yes,"},
        {UIPopupDialog::PopupType::OK, "Panel/BtnOK", "ok,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared for each case, so the exact comparison also catches a callback run twice, which
        // would read "no,no,".
        pressed.clear();
        auto data = record();
        // Rebuilds the record from its parts with the type of this case, as the helper makes yesNo
        // records only.
        auto shown = std::make_shared<UIPopupDialog::Data>(c.type, data->title(), data->description(),
                                                           data->onBtnNoClicked(), data->onBtnYesClicked(),
                                                           data->onBtnOKClicked());
        manager->ShowGUI(GUIName::UIPopupDialogHandler, GUIParameter{shown});
        ButtonAt(c.button)->Click();
        EXPECT_EQ(pressed, c.expected);
        EXPECT_EQ(Status(), GUIStatus::Hidden);
        EXPECT_FALSE(Dialog()->GetGameObject().ActiveSelf());
        EXPECT_EQ(Dialog()->data(), shown); // the record stays after the hide
    }
}

// Two quick presses run the callback once, whether they come as two clicks in a row or as two
// taps within one frame; after the next show the button works again.
TEST_F(PopupDialog, DoubleTapRunsTheCallbackOnce) {
    int retries = 0;
    auto open = [&] {
        manager->ShowPopupDialog1Button(
            "Oops", "No network", [&] { ++retries; }, "Retry");
    };

    open();
    // Fetched once and used after later shows too, which works because the dialog and its buttons
    // are reused.
    Button* ok = ButtonAt("Panel/BtnOK");
    ok->Click();
    // Without a hide transition the first click has already hidden the dialog, so this one reaches
    // a closed screen.
    ok->Click();
    EXPECT_EQ(retries, 1);
    Steps(1);

    open();
    Tap(CentreOf(ok->GetGameObject()), 2);
    // Each opening adds exactly one: 1 after two clicks, 2 after a double tap, 3 after the single
    // tap that follows.
    EXPECT_EQ(retries, 2);
    EXPECT_EQ(Status(), GUIStatus::Hidden);

    open();
    Tap(CentreOf(ok->GetGameObject()));
    EXPECT_EQ(retries, 3);
}

// With a hide transition the dialog stays up, and tappable, while it hides; the dialog's own flag
// is already cleared by then (its hide clears it), so the second press is stopped only by the
// screen refusing input once its hide has begun.
TEST_F(PopupDialog, DoubleTapDuringTheHideTransitionRunsTheCallbackOnce) {
    auto* handler = manager->HandlerAt(GUIName::UIPopupDialogHandler);
    handler->SetGuiAnimType(Velloc::GUI::GUIAnimationType::Scripting);
    // The hide lasts 0.1 s, long enough for further presses to land before it ends.
    handler->SetHideAnim(Velloc::GUI::GUIAnimShowHide::Zoom, AnimationCurve::Linear(0, 1, 0.1f, 0));
    int retries = 0;
    auto open = [&] {
        manager->ShowPopupDialog1Button(
            "Oops", "No network", [&] { ++retries; }, "Retry");
        Steps(1);
        // Inside a lambda a failed ASSERT returns from the lambda only, not from the test.
        ASSERT_EQ(Status(), GUIStatus::Showed);
    };

    open();
    Button* ok = ButtonAt("Panel/BtnOK");
    ok->Click();
    ASSERT_EQ(Status(), GUIStatus::Hiding);
    // Together with the Hiding status this shows that the button itself is still enabled, so a
    // blocked press cannot be explained by a disabled button.
    ASSERT_TRUE(ok->IsInteractable());
    ok->Click();
    // The click calls the button directly while the tap goes through input at its position, so
    // both routes are tried during the hide.
    Tap(CentreOf(ok->GetGameObject()));
    EXPECT_EQ(retries, 1);
    // At 0.02 s a step, ten steps are 0.2 s, twice the length of the transition.
    Steps(10);
    EXPECT_EQ(Status(), GUIStatus::Hidden);

    open();
    ok->Click();
    EXPECT_EQ(retries, 2);
}

} // namespace
} // namespace ShellTest
