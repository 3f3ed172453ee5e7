/*
 * Drives the interface widgets through their public calls and, where input matters, through queued
 * pointer, text and key events. Queued input takes effect when FrameLoop::Step runs a frame; Tap
 * queues a press and a release and steps once itself, while text and keys need a step of their
 * own. Listeners append to vectors, so a test can check the order and number of notifications as
 * well as the final value. The markup tests need no world and stand outside the fixture, whose
 * reset keeps the other tests apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UITestFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIParticles.h"

namespace UITest {
namespace {

using Widgets = UIFixture;

TEST(RichTextMarkup, StripsTheKnownTagsAndKeepsEverythingElse) {
    struct Case {
        const char* raw;
        const char* plain;
    };
    // A tag goes only when it is understood. An unknown colour name or a malformed code leaves the
    // opening tag in the text, yet a closing tag goes even with nothing open:
    // "<color=nope>x</color>" keeps its opening tag and loses its closing one.
    const Case cases[] = {
        {"plain", "plain"},
        {"<color=red>Error</color>", "Error"},
        {"<b>Bold</b> and <color=#FFCC00>gold</color>", "Bold and gold"},
        {"<color=\"yellow\"><b>Warn</b></color>", "Warn"},
        {"Use the <Undo> to return", "Use the <Undo> to return"},
        {"<color=nope>x</color>", "<color=nope>x"},
        {"<color=#12>x", "<color=#12>x"},
        {"a < b > c", "a < b > c"},
        {"unclosed <b", "unclosed <b"},
        {"</b>stray", "stray"},
        {"<B>upper</B>", "upper"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::StripTags(c.raw), c.plain) << c.raw;
    }
}

TEST(RichTextMarkup, RunsCarryNestedColoursAndWeight) {
    auto runs = RichText::Parse("a<color=red>b<b>c<color=#00FF0080>d</color>e</b></color>f");
    // Closing a colour returns to the one around it, not to none: "e" is red again after the green
    // "d". Bold is tracked apart from colour, so it runs on from "c" to "e" across the colour
    // change. The last two hex digits are alpha, so 80 is 128 of 255.
    std::vector<TextRun> expected{
        {"a", std::nullopt, false},
        {"b", Color{1, 0, 0, 1}, false},
        {"c", Color{1, 0, 0, 1}, true},
        {"d", Color{0, 1, 0, 128.0f / 255.0f}, true},
        {"e", Color{1, 0, 0, 1}, true},
        {"f", std::nullopt, false},
    };
    EXPECT_EQ(runs, expected);
    // In the three-digit form each digit is doubled, so F00 reads as FF0000, and alpha is 1 when
    // left out.
    EXPECT_EQ(RichText::ParseColor("#F00"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(RichText::ParseColor("#zz0000"), std::nullopt);
}

TEST_F(Widgets, TextKeepsTheRawTextAndOffersThePlainOne) {
    auto* label = GameObject::Create("Log")->AddComponent<Text>();
    label->SetText("<color=red>boom</color>\nok");
    EXPECT_EQ(label->GetText(), "<color=red>boom</color>\nok");
    EXPECT_EQ(label->PlainText(), "boom\nok");
    // With markup off the tags are ordinary characters, so the plain text equals the raw text and
    // all of it forms a single run.
    label->SetRichTextEnabled(false);
    EXPECT_EQ(label->PlainText(), label->GetText());
    ASSERT_EQ(label->Runs().size(), 1u);
}

TEST_F(Widgets, DropdownChoosingRaisesOnlyOnChangeAndSetValueIsSilent) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Dropdown", &canvas->GetGameObject(), {0, 0}, {400, 80});
    auto* dropdown = image->GetGameObject().AddComponent<Dropdown>();
    std::vector<int> changes;
    dropdown->OnValueChanged().AddListener([&](int value) { changes.push_back(value); });

    // With no options there is nothing for the value to point at, and the caption is empty.
    EXPECT_EQ(dropdown->CaptionText(), "");
    dropdown->AddOptions({"NONE", "1. Play Level"});
    dropdown->AddOption("2. Add Coin");
    // SetValue clamps to the options there are: of three, 7 becomes 2 and -3 becomes 0. Neither
    // call reaches the listener.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(-3);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_TRUE(changes.empty());

    Tap(ScreenOf({0, 0}));
    EXPECT_TRUE(dropdown->IsExpanded());
    dropdown->Choose(1);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->CaptionText(), "1. Play Level");
    // None of these three raises a change: 1 is already chosen, and 3 and -1 lie outside 0 to 2.
    // Choose does not clamp as SetValue does, or the 3 would have added a change to 2.
    dropdown->Choose(1);
    dropdown->Choose(3);
    dropdown->Choose(-1);
    EXPECT_EQ(changes, (std::vector<int>{1}));

    // The value was 1, which no longer names an option, so clearing also takes it back to 0.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->CaptionText(), "");
}

// The open list lies over everything else on the canvas (a later sibling included), below the
// drop-down, or above it where there is no room below; a tap on an item chooses it.
TEST_F(Widgets, DropdownListOpensOverTheCanvasAndATapOnAnItemChoosesIt) {
    Canvas* canvas = MakeCanvas("Canvas");
    struct Case {
        float y;         // the drop-down's place on the canvas
        bool opensBelow;
    };
    // The canvas runs from -1170 to 1170 in y. At -1100 the drop-down's lower edge is at -1140,
    // which leaves 30 units below it, so the list has to open above.
    for (const Case c : {Case{0, true}, Case{-1100, false}}) {
        SCOPED_TRACE(c.y);
        Image* image = MakeImage("Dropdown", &canvas->GetGameObject(), {0, c.y}, {400, 80});
        auto* dropdown = image->GetGameObject().AddComponent<Dropdown>();
        auto* caption = MakeRect("Label", &image->GetGameObject(), {0, 0}, {400, 80})->GetGameObject().AddComponent<Text>();
        dropdown->SetCaptionLabel(caption);
        dropdown->AddOptions({"A", "B", "C"});
        EXPECT_EQ(caption->GetText(), "A");
        // A later sibling where the list opens: drawn after the drop-down itself.
        MakeButton("Cover", &canvas->GetGameObject(), {0, c.y + (c.opensBelow ? -200.0f : 200.0f)}, {600, 300});

        Tap(ScreenOf({0, c.y}));
        GameObject* list = dropdown->List();
        ASSERT_NE(list, nullptr);
        // The list hangs on the canvas, not on the drop-down, and comes last among the canvas's
        // children. That is what puts it in front of Cover, which was created before the list
        // opened.
        EXPECT_EQ(list->Parent(), &canvas->GetGameObject());
        EXPECT_EQ(list->SiblingIndex(), canvas->GetGameObject().ChildCount() - 1);
        ASSERT_EQ(list->ChildCount(), 3);
        Canvas::ForceUpdateCanvases();
        // Corner 0 is at the bottom left, 1 at the top left and 2 at the top right.
        auto corners = list->GetComponent<RectTransform>()->GetWorldCorners();
        if (c.opensBelow) {
            // The drop-down is 80 high, so its edges are 40 from its centre. For y = 0 the list's
            // top edge meets the lower one at -40, screen pixel 1130.
            EXPECT_NEAR(corners[1].y, ScreenOf({0, c.y - 40}).y, 0.5f);
        } else {
            // For y = -1100 the list's bottom edge meets the drop-down's upper one at -1060,
            // screen pixel 110.
            EXPECT_NEAR(corners[0].y, ScreenOf({0, c.y + 40}).y, 0.5f);
        }
        // Items are numbered from 0, so "Item 2" is the third option, "C".
        auto item = list->Find("Item 2")->GetComponent<RectTransform>()->GetWorldCorners();
        Tap({(item[0].x + item[2].x) / 2, (item[0].y + item[2].y) / 2});
        EXPECT_EQ(dropdown->Value(), 2);
        EXPECT_EQ(caption->GetText(), "C");
        EXPECT_FALSE(dropdown->IsExpanded());
        EXPECT_EQ(dropdown->List(), nullptr);
        EXPECT_TRUE(clicks.empty()); // the cover below never saw the tap
        // Both cases use the same names on one canvas, so the drop-down and its cover are removed
        // and a frame is run before the next case.
        Object::Destroy(&image->GetGameObject());
        Object::Destroy(canvas->GetGameObject().Find("Cover"));
        FrameLoop::Step(Frame);
    }
}

TEST_F(Widgets, TypedTextGoesToTheFocusedFieldWhoseLabelsShowTextCaretAndPlaceholder) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Input", &canvas->GetGameObject(), {0, 0}, {400, 80});
    auto* field = image->GetGameObject().AddComponent<InputField>();
    auto* text = MakeRect("Text", &image->GetGameObject(), {0, 0}, {400, 80})->GetGameObject().AddComponent<Text>();
    auto* hint = MakeRect("Placeholder", &image->GetGameObject(), {0, 0}, {400, 80})->GetGameObject().AddComponent<Text>();
    field->SetTextComponent(text);
    field->SetPlaceholderComponent(hint);
    field->SetPlaceholder("level");
    EXPECT_EQ(hint->GetText(), "level");
    EXPECT_TRUE(hint->GetGameObject().ActiveSelf());

    Input::PushText("9"); // nothing is focused: the text goes nowhere
    FrameLoop::Step(Frame);
    Tap(ScreenOf({0, 0}));
    // Only the caret shows, so the 9 was dropped and not held back for the next focus. The caret
    // belongs to the label's text, not the field's, and the placeholder hides on focus although
    // the field is still empty.
    EXPECT_EQ(text->GetText(), "|");
    EXPECT_FALSE(hint->GetGameObject().ActiveSelf());
    Input::PushText("4");
    Input::PushText("<b>2");
    FrameLoop::Step(Frame);
    EXPECT_EQ(field->GetText(), "4<b>2");
    EXPECT_EQ(text->PlainText(), "4<b>2|"); // shown as typed, never as markup
    // Enter ends the edit, which takes the caret off the label and leaves the field's own text.
    Input::PushKeyDown(KeyCode::Enter);
    FrameLoop::Step(Frame);
    EXPECT_EQ(text->GetText(), "4<b>2");
    field->SetText("");
    EXPECT_TRUE(hint->GetGameObject().ActiveSelf());
}

TEST_F(Widgets, InputFieldEditsFromFocusToEndOfEdit) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Input", &canvas->GetGameObject(), {0, 0}, {400, 80});
    auto* field = image->GetGameObject().AddComponent<InputField>();
    std::vector<std::string> values, ends;
    field->OnValueChanged().AddListener([&](const std::string& text) { values.push_back(text); });
    field->OnEndEdit().AddListener([&](const std::string& text) { ends.push_back(text); });

    // Text set by code is not an edit: the listener stays silent, and "12" is missing from the
    // recorded values below.
    field->SetText("12");
    field->AppendUserText("3"); // not focused: no edit
    EXPECT_EQ(field->GetText(), "12");
    EXPECT_TRUE(values.empty());

    Tap(ScreenOf({0, 0}));
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(EventSystem::Focused(), field);
    field->AppendUserText("3");
    field->AppendUserText("\xC3\xA9"); // e with an accent, two bytes
    // Backspace takes off a whole UTF-8 character. Removing one byte would leave a lone C3 behind
    // the 3 instead of "123".
    Input::PushKeyDown(KeyCode::Backspace);
    FrameLoop::Step(Frame);
    EXPECT_EQ(field->GetText(), "123");
    Input::PushKeyDown(KeyCode::Enter);
    FrameLoop::Step(Frame);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(values, (std::vector<std::string>{"123", "123\xC3\xA9", "123"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"123"}));

    // A tap elsewhere ends the edit too.
    Tap(ScreenOf({0, 0}));
    // SetUserText replaces the whole text as if the user had typed it, and the end of the edit
    // then reports "42".
    field->SetUserText("42");
    // The field reaches from -40 to 40 in y, so a tap at 900 lands well outside it.
    Tap(ScreenOf({0, 900}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"123", "42"}));
    EXPECT_EQ(EventSystem::Focused(), nullptr);

    // The limit also cuts text set by code, keeping the first three characters.
    field->SetCharacterLimit(3);
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(Widgets, ParticlesPlayForTheirDurationAndRestart) {
    GameObject* warning = GameObject::Create("Warning");
    warning->SetActive(false);
    auto* particles = warning->AddComponent<UIParticles>();
    particles->SetDuration(0.5);
    EXPECT_FALSE(particles->IsPlaying());

    warning->SetActive(true); // plays on enable
    EXPECT_TRUE(particles->IsPlaying());
    // Twenty steps of 0.05 s make 1 s, twice the duration, so rounding in the summed time cannot
    // decide the result.
    for (int i = 0; i < 20; ++i) {
        FrameLoop::Step(0.05);
    }
    EXPECT_FALSE(particles->IsPlaying());

    particles->Restart();
    FrameLoop::Step(0.05);
    EXPECT_TRUE(particles->IsPlaying());
    particles->Play(); // already playing: no new run
    // The first run began when the object was enabled, the second with Restart.
    EXPECT_EQ(particles->RunCount(), 2);
    // Unlike Play, Restart begins a new run even in the middle of one, and the elapsed time is
    // back at 0 before any frame has run.
    particles->Restart();
    EXPECT_EQ(particles->RunCount(), 3);
    EXPECT_EQ(particles->ElapsedTime(), 0);

    particles->SetLoop(true);
    // These steps add up to 1.5 s, three times the duration, so without looping the run would be
    // over.
    for (int i = 0; i < 30; ++i) {
        FrameLoop::Step(0.05);
    }
    EXPECT_TRUE(particles->IsPlaying());
    particles->Stop();
    EXPECT_FALSE(particles->IsPlaying());
}

TEST_F(Widgets, ImageFillAndScalerInputsStayInRange) {
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(0.25f);
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through. The setter keeps the last good amount, 0.25, instead.
    image->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(image->FillAmount(), 0.25f);
    image->SetFillAmount(-1);
    EXPECT_EQ(image->FillAmount(), 0);

    auto* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    // The capture has to exist before the rejected call in order to catch its message.
    LogCapture capture;
    // A reference side of zero cannot serve as a divisor for the scale, so the whole size is
    // refused in favour of the default, not just its width.
    scaler->SetReferenceResolution({0, 2340});
    EXPECT_EQ(scaler->ReferenceResolution(), CanvasScaler::DefaultReferenceResolution);
    EXPECT_TRUE(capture.Contains("[CanvasScaler] SetReferenceResolution"));
    scaler->SetMatchWidthOrHeight(3);
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 1);
    EXPECT_EQ(scaler->ScaleFactorFor(0, 0), 1) << "no screen yet must not scale to nothing";
}

} // namespace
} // namespace UITest
