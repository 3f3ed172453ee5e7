#include "gameplay/undo/LEUIRecorder_Redo.h"

#include "gameplay/undo/LERecorder.h"
#include "platform/core/ObjectRemap.h"

namespace Pennfold::Gameplay {

void LEUIRecorder_Redo::OnEnable() {
    // Removed first so the handler is never subscribed twice.
    LERecorder::OnRecordChanged.RemoveOwner(this);
    LERecorder::OnRecordChanged.Add(this, [this] { UpdateState(); });
    UpdateState();
}

void LEUIRecorder_Redo::OnDisable() {
    LERecorder::OnRecordChanged.RemoveOwner(this);
}

void LEUIRecorder_Redo::OnBtnClick() {
    LERecorder::Redo();
    UpdateState();
}

void LEUIRecorder_Redo::UpdateState() {
    if (Platform::Button* button = _btn.Get()) {
        button->SetInteractable(LERecorder::redoStack().Count() > 0);
    }
}

void LEUIRecorder_Redo::RemapReferences(const Platform::ObjectRemap& remap) {
    remap.Apply(_btn);
}

} // namespace Pennfold::Gameplay
