#include "gameplay/undo/LEUIRecorder_Undo.h"

#include "gameplay/undo/LERecorder.h"
#include "platform/core/ObjectRemap.h"

namespace Pennfold::Gameplay {

void LEUIRecorder_Undo::OnEnable() {
    // Removed first so the handler is never subscribed twice.
    LERecorder::OnRecordChanged.RemoveOwner(this);
    LERecorder::OnRecordChanged.Add(this, [this] { UpdateState(); });
    UpdateState();
}

void LEUIRecorder_Undo::OnDisable() {
    LERecorder::OnRecordChanged.RemoveOwner(this);
}

void LEUIRecorder_Undo::OnBtnClick() {
    LERecorder::Undo();
    UpdateState();
}

void LEUIRecorder_Undo::UpdateState() {
    if (Platform::Button* button = _btn.Get()) {
        button->SetInteractable(LERecorder::undoStack().Count() > 0);
    }
}

void LEUIRecorder_Undo::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_btn);
}

} // namespace Pennfold::Gameplay
