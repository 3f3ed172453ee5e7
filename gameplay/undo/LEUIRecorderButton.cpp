/*
 * Refreshes the button from HasStep on enabling, after each tap and on every recorder change heard
 * while enabled, with RunStep and HasStep left to the subclass.
 */
#include "gameplay/undo/LEUIRecorderButton.h"

#include "gameplay/undo/LERecorder.h"
#include "platform/core/ObjectRemap.h"

namespace Pennfold::Gameplay {

void LEUIRecorderButton::OnEnable() {
    // Removed first so the handler is never subscribed twice.
    LERecorder::OnRecordChanged.RemoveOwner(this);
    LERecorder::OnRecordChanged.Add(this, [this] { UpdateState(); });
    // Stack changes made while disabled were not heard, so catch up now.
    UpdateState();
}

void LEUIRecorderButton::OnDisable() {
    LERecorder::OnRecordChanged.RemoveOwner(this);
}

void LEUIRecorderButton::OnBtnClick() {
    RunStep();
    UpdateState();
}

void LEUIRecorderButton::UpdateState() {
    if (Platform::Button* button = _btn.Get()) {
        button->SetInteractable(HasStep());
    }
}

void LEUIRecorderButton::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_btn);
}

} // namespace Pennfold::Gameplay
