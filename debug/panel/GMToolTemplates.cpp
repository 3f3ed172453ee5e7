/*
 * Builds the panel's row templates in code and registers them under the default paths that
 * GMAttributes hands out. Small helpers make the row background, the captions and the control
 * boxes, and one builder per template puts them together and gives the widget component its label
 * or controls. Registration has to happen before a panel is built, since a path without a template
 * makes the panel log an error and skip that member.
 */
#include "debug/panel/GMToolTemplates.h"

#include <string>

#include "debug/panel/ButtonActionable.h"
#include "debug/panel/DropdownOptionsActionable.h"
#include "debug/panel/GMAttributes.h"
#include "debug/panel/GmCommandActionable.h"
#include "debug/panel/InputFieldActionable.h"
#include "debug/panel/ToggleActionable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Tovrik::ModuleGMTool2 {

namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

constexpr Color RowColor{0.2f, 0.22f, 0.27f, 1};
constexpr Color ButtonColor{0.25f, 0.45f, 0.75f, 1};
constexpr Color FieldColor{0.95f, 0.95f, 0.95f, 1};
constexpr Color TrackColor{0.35f, 0.37f, 0.42f, 1};
constexpr Color LightText = Color::White();
constexpr Color DarkText{0.1f, 0.1f, 0.12f, 1};
constexpr Color PlaceholderText{0.5f, 0.5f, 0.55f, 1};
// Taken off the full width and height of a part, not off each side.
constexpr float Gap = 12;

// A rectangle spanning the share [from, to] of its parent's width, full height less the gap.
Platform::RectTransform* Part(const std::string& name, GameObject& parent, float from, float to) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Platform::RectTransform>();
    rect->SetAnchors({from, 0}, {to, 1});
    // The size is relative to the anchored share. In a row 860 wide and 96 high, a part from 0 to
    // 0.45 spans 387 and ends up 375 by 84. Parts nested in it lose the gap again, so a caption
    // inside that box is 363 by 72.
    rect->SetSizeDelta({-Gap, -Gap});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

// Turns the root itself into the row, giving it the size and background; the parts added later are
// its children and are measured against it.
Platform::RectTransform* Row(GameObject& root, float height, Color color) {
    auto* rect = root.AddComponent<Platform::RectTransform>();
    rect->SetSizeDelta({GMToolTemplates::RowWidth, height});
    root.AddComponent<Platform::Image>()->SetColor(color);
    return rect;
}

Platform::Text* Caption(Platform::RectTransform* rect, Color color, Platform::TextAlignment alignment) {
    auto* text = rect->GetGameObject().AddComponent<Platform::Text>();
    text->SetFontSize(GMToolTemplates::FontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // Captions lie over buttons and input boxes, so they must not take the pointer events meant
    // for the control beneath.
    text->SetRaycastTarget(false);
    return text;
}

// A light text box with its text and placeholder labels.
Platform::InputField* TextBox(const std::string& name, GameObject& parent, float from, float to) {
    Platform::RectTransform* rect = Part(name, parent, from, to);
    rect->GetGameObject().AddComponent<Platform::Image>()->SetColor(FieldColor);
    auto* field = rect->GetGameObject().AddComponent<Platform::InputField>();
    Platform::Text* placeholder =
        Caption(Part("Placeholder", rect->GetGameObject(), 0, 1), PlaceholderText, Platform::TextAlignment::Left);
    Platform::Text* text = Caption(Part("Text", rect->GetGameObject(), 0, 1), DarkText, Platform::TextAlignment::Left);
    // Both labels sit on child objects, so the field has to be told which one shows the typed text
    // and which one the placeholder.
    field->SetTextComponent(text);
    field->SetPlaceholderComponent(placeholder);
    return field;
}

Platform::Dropdown* DropdownBox(const std::string& name, GameObject& parent, float from, float to) {
    Platform::RectTransform* rect = Part(name, parent, from, to);
    rect->GetGameObject().AddComponent<Platform::Image>()->SetColor(FieldColor);
    auto* dropdown = rect->GetGameObject().AddComponent<Platform::Dropdown>();
    dropdown->SetCaptionLabel(Caption(Part("Label", rect->GetGameObject(), 0, 1), DarkText, Platform::TextAlignment::Left));
    Platform::DropdownListStyle style;
    // The opened list gets the same font size as the closed box's caption.
    style.fontSize = GMToolTemplates::FontSize;
    dropdown->SetListStyle(style);
    return dropdown;
}

void BuildButton(GameObject& root) {
    Row(root, GMToolTemplates::RowHeight, ButtonColor);
    // Button and widget both go on the root, next to the row's background, so the whole row acts
    // as the button. In the field rows the control sits on a child instead.
    root.AddComponent<Platform::Button>();
    auto* widget = root.AddComponent<ButtonActionable>();
    widget->SetUiLable(Caption(Part("Text", root, 0, 1), LightText, Platform::TextAlignment::Center));
}


// A field row: its label on the left, the control on the right.
template <class Widget> Widget* LabelledRow(GameObject& root, float labelShare) {
    Row(root, GMToolTemplates::RowHeight, RowColor);
    Platform::Text* label = Caption(Part("Label", root, 0, labelShare), LightText, Platform::TextAlignment::Left);
    // The widget must be on the root: GMToUIBase::GetGameObject looks for the component on the
    // copied object and discards the copy if it is not there.
    auto* widget = root.AddComponent<Widget>();
    widget->SetUiLable(label);
    return widget;
}

// The share of the row given to the label; the control takes the rest. At a width of 860 a text
// row splits into 387 and 473, a toggle row into 688 and 172, before the gap is taken off.
constexpr float TextLabelShare = 0.45f;
constexpr float ToggleLabelShare = 0.8f;

void BuildToggle(GameObject& root) {
    auto* widget = LabelledRow<ToggleActionable>(root, ToggleLabelShare);
    // Starts at the share where the label ends, so the two parts cannot overlap. The same constant
    // must be used for both.
    Platform::RectTransform* track = Part("Toggle", root, ToggleLabelShare, 1);
    track->GetGameObject().AddComponent<Platform::Image>()->SetColor(TrackColor);
    widget->SetToggle(track->GetGameObject().AddComponent<Platform::Toggle>());
}

void BuildInputField(GameObject& root) {
    // The control has to be handed over here, because Binding leaves a widget without its control
    // unbound.
    LabelledRow<InputFieldActionable>(root, TextLabelShare)
        ->SetInputField(TextBox("InputField", root, TextLabelShare, 1));
}

void BuildDropdownOptions(GameObject& root) {
    LabelledRow<DropdownOptionsActionable>(root, TextLabelShare)
        ->SetDropdown(DropdownBox("Dropdown", root, TextLabelShare, 1));
}

// The console: commands on the left, arguments in the middle, the run button on the right.
void BuildCommand(GameObject& root) {
    // The shares are 0.5, 0.28 and 0.22, which at a width of 860 makes 430, 240.8 and 189.2 before
    // the gap. Each part begins where the previous one ends, so changing one boundary means
    // changing it in two calls.
    Row(root, GMToolTemplates::RowHeight, RowColor);
    Platform::Dropdown* dropdown = DropdownBox("Dropdown", root, 0, 0.5f);
    Platform::InputField* input = TextBox("InputField", root, 0.5f, 0.78f);
    Platform::RectTransform* run = Part("Button", root, 0.78f, 1);
    run->GetGameObject().AddComponent<Platform::Image>()->SetColor(ButtonColor);
    auto* button = run->GetGameObject().AddComponent<Platform::Button>();
    // This caption is fixed and belongs to no member, so its text is set here and the label is not
    // passed on.
    Caption(Part("Text", run->GetGameObject(), 0, 1), LightText, Platform::TextAlignment::Center)->SetText("Run");
    // Added once all three controls exist, since they are passed together; it goes on the root,
    // where the panel looks for it.
    root.AddComponent<GmCommandActionable>()->SetControls(dropdown, input, button);
}

} // namespace

// The paths are the same constants GetModulePath falls back to, so a default path and its builder
// stay in step.
void GMToolTemplates::RegisterAll() {
    Platform::Templates::Register(GMAttributes::ButtonPath, BuildButton);
    Platform::Templates::Register(GMAttributes::CommandPath, BuildCommand);
    Platform::Templates::Register(GMAttributes::TogglePath, BuildToggle);
    Platform::Templates::Register(GMAttributes::InputFieldPath, BuildInputField);
    Platform::Templates::Register(GMAttributes::DropdownOptionsPath, BuildDropdownOptions);
}

void GMToolTemplates::UnregisterAll() {
    // This list has to match RegisterAll: a template added there and not here would stay
    // registered.
    for (const char* path : {GMAttributes::ButtonPath, GMAttributes::CommandPath, GMAttributes::TogglePath,
                             GMAttributes::InputFieldPath, GMAttributes::DropdownOptionsPath}) {
        Platform::Templates::Unregister(path);
    }
}

} // namespace Tovrik::ModuleGMTool2
