/*
 * Connects a screen object to its handler and manager. Show and Hide set the self-hide flag and
 * the back-key hook, then pass the call to the handler, which runs the transition and calls back
 * into the screen. Update raises the back-key event for the screen on top, and button listeners
 * ask AcceptsInput at each click.
 */
#include "foundation/gui/GUIBase.h"

#include <utility>

#include "foundation/gui/GUIHandlerBase.h"
#include "foundation/gui/GUIManagerBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"

namespace Velloc::GUI {

bool GUIBase::Show(const GUIParameter& parameter) {
    GUIHandlerBase* owner = _handler.Get();
    if (owner == nullptr) {
        return false;
    }
    // Cleared so that a later hide begun by the handler calls this screen's Hide at its end.
    _selfHide = false;
    TakeBackKey();
    return owner->Show(parameter);
}

void GUIBase::Hide(const GUIParameter& parameter) {
    GUIHandlerBase* owner = _handler.Get();
    if (owner == nullptr) {
        return;
    }
    // Set before the call, because a hide without a wait can reach its end inside owner->Hide,
    // where the flag is read.
    _selfHide = true;
    ReleaseBackKey();
    owner->Hide(parameter);
}

void GUIBase::TakeBackKey() {
    // Once per show, however often the screen is shown without a hide between.
    onBackKeyAndroid.RemoveOwner(this);
    onBackKeyAndroid.Add(this, [this] { OnBackKeyAndroid(); });
}

void GUIBase::ReleaseBackKey() { onBackKeyAndroid.RemoveOwner(this); }

void GUIBase::Update() {
    if (!Platform::Input::GetKeyDown(Platform::KeyCode::Escape)) {
        return;
    }
    GUIHandlerBase* owner = _handler.Get();
    GUIManagerBase* manager = _manager.Get();
    if (owner == nullptr && manager == nullptr) {
        return;
    }
    if (manager == nullptr) {
        // The owner cannot be null here: the case with both missing has already returned.
        manager = owner->guiManager();
    }
    if (manager != nullptr && owner != nullptr && manager->IsGUIOnTop(owner->guiName())) {
        onBackKeyAndroid();
    }
}

bool GUIBase::AcceptsInput() const {
    const GUIHandlerBase* owner = _handler.Get();
    if (owner == nullptr) {
        return true;
    }
    GUIStatus status = owner->status();
    return status == GUIStatus::Ready || status == GUIStatus::Showing || status == GUIStatus::Showed;
}

void GUIBase::SetGUIManager(GUIManagerBase* value) {
    if (_manager.Get() != value) {
        _manager = value;
    }
}

void GUIBase::SetHandler(GUIHandlerBase* value) {
    if (_handler.Get() != value) {
        _handler = value;
    }
}

void GUIBase::SetAnimation(Platform::ClipPlayer* value) {
    if (_animController.Get() != value) {
        _animController = value;
    }
}

void GUIBase::SetSelfHide(bool value) {
    if (_selfHide != value) {
        _selfHide = value;
    }
}

int GUIBase::BindButton(Platform::Button* button, std::function<void()> onClick) {
    // An empty function is refused too, since calling one throws std::bad_function_call.
    if (button == nullptr || !onClick) {
        return 0;
    }
    Platform::Ref<GUIBase> screen(this);
    return button->OnClick().AddListener([screen, onClick = std::move(onClick)] {
        // The screen may be gone (a copy of the button outlives it) or on its way out.
        if (GUIBase* self = screen.Get(); self != nullptr && self->AcceptsInput()) {
            onClick();
        }
    });
}

// Covers the buttons that exist at the time of the call; one added later has to be bound
// separately.
void GUIBase::AddActionToAllButton(const std::function<void()>& action) {
    for (Platform::Button* button : GetGameObject().GetComponentsInChildren<Platform::Button>(true)) {
        BindButton(button, action);
    }
}

} // namespace Velloc::GUI
