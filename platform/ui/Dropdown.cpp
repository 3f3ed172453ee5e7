/*
 * Keeps text options with one selected, building the visible list anew when it opens and tearing
 * it down when it closes. A tap on the control toggles the list, while a tap on a row goes through
 * Choose, which may change the value and raise the event. The list hangs under the root canvas,
 * not under this object, so disabling or destroying the dropdown has to remove it explicitly.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRemap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform {

int Dropdown::ClampValue(int value) const {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (_options.empty()) {
        return 0;
    }
    return std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshCaption();
}

void Dropdown::AddOption(std::string option) {
    _options.push_back(std::move(option));
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    Hide();
    RefreshCaption();
}

void Dropdown::SetValue(int value) {
    _value = ClampValue(value);
    RefreshCaption();
}

std::string Dropdown::CaptionText() const {
    // The index is unchecked here; it holds because SetValue clamps, Choose checks the range and
    // ClearOptions resets _value.
    return _options.empty() ? std::string{} : _options[static_cast<size_t>(_value)];
}

void Dropdown::SetCaptionLabel(Text* label) {
    _captionText = label;
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    if (Text* label = _captionText.Get()) {
        label->SetRichTextEnabled(false);
        label->SetText(CaptionText());
    }
}

void Dropdown::Show() {
    if (!IsInteractable() || _expanded) {
        return;
    }
    _expanded = true;
    BuildList();
}

void Dropdown::Hide() {
    _expanded = false;
    DestroyList();
}

void Dropdown::Choose(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(_options.size())) {
        return;
    }
    // Closing comes first, so picking the current option still closes the list, and listeners find
    // the dropdown already closed.
    Hide();
    if (index == _value) {
        return;
    }
    _value = index;
    RefreshCaption();
    _onValueChanged.Invoke(_value);
}

void Dropdown::OnPointerClick() {
    if (_expanded) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { DestroyList(); }

void Dropdown::RemapReferences(const ObjectRemap& remap) { remap.Apply(_captionText); }

void Dropdown::DestroyList() {
    if (GameObject* list = _list.Get()) {
        Object::Destroy(list);
    }
    _list.Reset();
}

void Dropdown::BuildList() {
    auto* ownRect = GetGameObject().GetComponent<RectTransform>();
    Canvas* canvas = Canvas::RootCanvasOf(GetGameObject());
    if (ownRect == nullptr || canvas == nullptr || _options.empty()) {
        return; // nothing to place it by, or nothing to pick
    }
    // The corners read below must come from a settled layout.
    Canvas::ForceUpdateCanvases();
    // World positions of interface objects read in screen pixels; the canvas's own rectangle is
    // in canvas units around the screen centre.
    const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    const Vector3 centre = canvas->GetTransform().Position();
    const std::array<Vector3, 4> corners = ownRect->GetWorldCorners(); // bottom left, top left, top right, bottom right
    // With scale 2, centre x 540 and corners at x 300 and 700, width is 200 and midX is (500 -
    // 540) / 2 = -20.
    const float width = (corners[3].x - corners[0].x) / scale;
    const float height = _listStyle.itemHeight * static_cast<float>(_options.size());
    const float midX = ((corners[0].x + corners[3].x) / 2 - centre.x) / scale;
    const float bottom = (corners[0].y - centre.y) / scale;
    const float top = (corners[1].y - centre.y) / scale;
    // The canvas's lower edge lies at minus half its height. At height 2340, a bottom of -1000 and
    // two 90-unit rows reach -1180, past -1170, so the list opens upward.
    const bool roomBelow = bottom - height >= -canvas->Size().y / 2;

    GameObject* list = GameObject::Create(ListName, &canvas->GetGameObject());
    auto* listRect = list->AddComponent<RectTransform>();
    // The pivot sits on the edge touching the control, so the list grows away from it.
    listRect->SetPivot({0.5f, roomBelow ? 1.0f : 0.0f});
    listRect->SetSizeDelta({width, height});
    listRect->SetAnchoredPosition({midX, roomBelow ? bottom : top});
    listRect->SetAsLastSibling();
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->SetControlChildCrossSize(true);

    // Rows can outlast the dropdown, so they hold a Ref that is checked at each tap instead of a
    // raw pointer.
    Ref<Dropdown> self(this);
    for (int index = 0; index < static_cast<int>(_options.size()); ++index) {
        GameObject* item = GameObject::Create("Item " + std::to_string(index), list);
        auto* itemRect = item->AddComponent<RectTransform>();
        itemRect->SetSizeDelta({width, _listStyle.itemHeight});
        item->AddComponent<Image>()->SetColor(index == _value ? _listStyle.selectedColor : _listStyle.itemColor);
        item->AddComponent<Button>()->OnClick().AddListener([self, index] {
            if (Dropdown* dropdown = self.Get()) {
                dropdown->Choose(index);
            }
        });
        GameObject* labelObject = GameObject::Create("Label", item);
        auto* labelRect = labelObject->AddComponent<RectTransform>();
        labelRect->SetAnchors({0, 0}, {1, 1});
        labelRect->SetSizeDelta({0, 0});
        auto* label = labelObject->AddComponent<Text>();
        label->SetRichTextEnabled(false);
        label->SetText(_options[static_cast<size_t>(index)]);
        label->SetFontSize(_listStyle.fontSize);
        label->SetColor(_listStyle.textColor);
        // Keeps the label out of hit tests, leaving taps to the row behind it.
        label->SetRaycastTarget(false);
    }
    _list = list;
}

} // namespace Platform
