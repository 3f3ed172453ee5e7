#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

namespace Platform {

namespace {

// What one pointer is doing between its down and its up.
struct Press {
    Ref<Selectable> target;  // the control pressed, none when the press began on a plain graphic
    Ref<ScrollView> scroll;  // the scroll view the press began in, if any
    Vector2 downPosition;
    Vector2 lastPosition;
    bool dragging = false;
};

std::map<int, Press> g_presses;
Ref<InputField> g_focused;

void Collect(GameObject& object, Vector2 point, Canvas* canvas, int& depth, std::vector<RaycastResult>& hits) {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled() || !graphic->RaycastTarget()) {
            continue;
        }
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (rect != nullptr && rect->ContainsScreenPointAsLaidOut(point)) {
            hits.push_back({&object, graphic, canvas, canvas->SortingOrder(), depth, point});
            break; // one hit per object is enough to block and to find its control
        }
    }
    ++depth;
    if (const ScrollView* scroll = object.GetComponent<ScrollView>();
        scroll != nullptr && scroll->Enabled() && scroll->ClipContent()) {
        const RectTransform* viewport = object.GetComponent<RectTransform>();
        if (viewport != nullptr && !viewport->ContainsScreenPointAsLaidOut(point)) {
            return; // the content outside the viewport is not shown, so it is not hit either
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->ActiveInHierarchy() && !child->IsPendingDestroy()) {
            Collect(*child, point, canvas, depth, hits);
        }
    }
}

// The control that answers a hit: the nearest enabled one at or above the hit object.
Selectable* ControlOf(GameObject* object) {
    for (GameObject* at = object; at != nullptr; at = at->Parent()) {
        for (Selectable* control : at->GetComponents<Selectable>()) {
            if (control->Enabled()) {
                return control;
            }
        }
    }
    return nullptr;
}

ScrollView* ScrollViewOf(GameObject* object) {
    for (GameObject* at = object; at != nullptr; at = at->Parent()) {
        if (ScrollView* scroll = at->GetComponent<ScrollView>(); scroll != nullptr && scroll->Enabled()) {
            return scroll;
        }
    }
    return nullptr;
}

void OnPointerDown(PointerEvent& event) {
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(event.position);
    Ref<Selectable> control = hits.empty() ? nullptr : ControlOf(hits.front().gameObject);
    Ref<ScrollView> scroll = hits.empty() ? nullptr : ScrollViewOf(hits.front().gameObject);
    if (InputField* focused = g_focused.Get(); focused != nullptr && !(control == focused)) {
        focused->EndEdit(); // a tap anywhere else ends the edit (its listeners may change the scene)
    }
    if (auto previous = g_presses.find(event.pointerId); previous != g_presses.end()) {
        if (Selectable* old = previous->second.target.Get()) {
            old->SetPressed(false); // a second down without an up: the first press is abandoned
        }
        g_presses.erase(previous);
    }
    if (hits.empty()) {
        return;
    }
    event.consumed = true;
    Press press;
    press.downPosition = event.position;
    press.lastPosition = event.position;
    press.scroll = scroll;
    if (Selectable* target = control.Get(); target != nullptr && target->IsInteractable()) {
        press.target = target;
        target->SetPressed(true);
    }
    g_presses[event.pointerId] = press;
}

void OnPointerMove(PointerEvent& event) {
    auto found = g_presses.find(event.pointerId);
    if (found == g_presses.end()) {
        if (!EventSystem::RaycastAll(event.position).empty()) {
            event.consumed = true;
        }
        return;
    }
    event.consumed = true;
    Press& press = found->second;
    ScrollView* scroll = press.scroll.Get();
    if (scroll != nullptr && !press.dragging && (event.position - press.downPosition).Length() > EventSystem::DragThreshold) {
        press.dragging = true;
        if (Selectable* target = press.target.Get()) {
            target->SetPressed(false); // scrolling a list never taps the row it started on
        }
        press.target.Reset();
    }
    if (press.dragging && scroll != nullptr) {
        Canvas* canvas = Canvas::RootCanvasOf(scroll->GetGameObject());
        float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
        scroll->ScrollBy((event.position - press.lastPosition) / (scale > 0 ? scale : 1.0f));
    }
    press.lastPosition = event.position;
}

void OnPointerUp(PointerEvent& event) {
    std::vector<RaycastResult> hits = EventSystem::RaycastAll(event.position);
    auto found = g_presses.find(event.pointerId);
    if (found == g_presses.end()) {
        if (!hits.empty()) {
            event.consumed = true;
        }
        return;
    }
    // The up of a press that began on the interface belongs to the interface wherever it lands.
    event.consumed = true;
    Press press = found->second;
    g_presses.erase(found);
    Selectable* target = press.target.Get();
    if (target == nullptr) {
        return;
    }
    target->SetPressed(false);
    Selectable* under = hits.empty() ? nullptr : ControlOf(hits.front().gameObject);
    if (under == target && target->IsInteractable()) {
        target->OnPointerClick();
    }
}

// Typed text first, then backspace, then Enter, each on the field focused at that moment (a
// listener of one edit may end the edit or destroy the field).
void ProcessKeys() {
    if (InputField* focused = g_focused.Get(); focused != nullptr && !Input::TextInput().empty()) {
        std::string typed = Input::TextInput();
        Input::ConsumeText();
        focused->AppendUserText(typed);
    }
    if (InputField* focused = g_focused.Get(); focused != nullptr && Input::GetKeyDown(KeyCode::Backspace)) {
        Input::ConsumeKey(KeyCode::Backspace);
        focused->DeleteLastCharacter();
    }
    if (InputField* focused = g_focused.Get(); focused != nullptr && Input::GetKeyDown(KeyCode::Enter)) {
        Input::ConsumeKey(KeyCode::Enter);
        focused->EndEdit();
    }
}

} // namespace

void EventSystem::Install() {
    if (IsInstalled()) {
        return;
    }
    _inputHandler = FrameLoop::AddHandler(FramePhase::Input, [] { ProcessInput(); }, InputOrder);
    _layoutHandler = FrameLoop::AddHandler(FramePhase::Render, [] { Canvas::UpdateCanvases(); }, LayoutOrder);
}

void EventSystem::Uninstall() {
    FrameLoop::RemoveHandler(_inputHandler);
    FrameLoop::RemoveHandler(_layoutHandler);
    _inputHandler = 0;
    _layoutHandler = 0;
    Reset();
}

void EventSystem::Reset() {
    for (auto& [id, press] : g_presses) {
        if (Selectable* target = press.target.Get()) {
            target->SetPressed(false);
        }
    }
    g_presses.clear();
    g_focused.Reset();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    Canvas::UpdateCanvases();
    std::vector<RaycastResult> all;
    for (Canvas* canvas : Canvas::RootCanvasesTopFirst()) {
        std::vector<RaycastResult> hits;
        int depth = 0;
        Collect(canvas->GetGameObject(), screenPoint, canvas, depth, hits);
        // Canvases come top first already; inside one, the later drawn is on top.
        std::reverse(hits.begin(), hits.end());
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

std::vector<RaycastResult> EventSystem::RaycastAtPointer() { return RaycastAll(Input::PointerPosition()); }

void EventSystem::ProcessInput() {
    // Handlers may show or hide screens (and so change what later events hit); index, do not
    // hold iterators, in case the list is touched.
    auto& events = Input::PointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        PointerEvent event = events[i];
        if (event.consumed) {
            continue;
        }
        switch (event.phase) {
        case PointerPhase::Down: OnPointerDown(event); break;
        case PointerPhase::Move: OnPointerMove(event); break;
        case PointerPhase::Up: OnPointerUp(event); break;
        }
        if (event.consumed && i < Input::PointerEvents().size()) {
            Input::PointerEvents()[i].consumed = true;
        }
    }
    ProcessKeys();
}

InputField* EventSystem::Focused() { return g_focused.Get(); }

void EventSystem::SetFocused(InputField* field) {
    InputField* previous = g_focused.Get();
    g_focused = field;
    if (previous != nullptr && previous != field) {
        previous->EndEdit();
    }
}

void EventSystem::ClearFocused(InputField* field) {
    if (g_focused.Get() == field) {
        g_focused.Reset();
    }
}

} // namespace Platform
