/*
 * Keeps board changes as steps on two static stacks shared by the whole run. A new step goes onto
 * the undo stack and empties the redo stack; Undo and Redo run the newest step's action and then
 * carry it across. Listeners are told once the stacks have settled.
 */
#include "gameplay/undo/LERecorder.h"

#include <memory>

namespace Pennfold::Gameplay {

UndoRedoMappingPtr LERecorder::TryRecord() {
    if (_undoRedoGoingOn) {
        return nullptr;
    }
    auto mapping = std::make_shared<UndoRedoMapping>();
    Record(mapping);
    return mapping;
}

void LERecorder::Record(UndoRedoMappingPtr iRecord) {
    if (_undoRedoGoingOn) {
        return;
    }
    if (_undoStack.Count() > maxRecord) {
        _undoStack.Remove(0);
    }
    _undoStack.Push(std::move(iRecord));
    _redoStack.Clear();
    OnRecordChanged.Invoke();
}

void LERecorder::Execute(IUndoRedoRecord* action) {
    // The destructor also runs when the action throws, so recording cannot stay switched off.
    struct Restore {
        bool previous;
        ~Restore() { _undoRedoGoingOn = previous; }
    } restore{_undoRedoGoingOn};
    _undoRedoGoingOn = true;
    if (action != nullptr) {
        action->Execute();
    }
}

void LERecorder::Undo() {
    if (_undoStack.Count() == 0) {
        return;
    }
    UndoRedoMappingPtr step = _undoStack.Pop();
    Execute(step != nullptr ? step->undoAction() : nullptr);
    _redoStack.Push(std::move(step));
    OnRecordChanged.Invoke();
}

void LERecorder::Redo() {
    if (_redoStack.Count() == 0) {
        return;
    }
    UndoRedoMappingPtr step = _redoStack.Pop();
    IUndoRedoRecord* action = nullptr;
    if (step != nullptr) {
        action = step->HasRedo() ? step->redoAction() : step->undoAction();
    }
    Execute(action);
    // Pushed directly, since Record would clear the steps still waiting to be redone.
    _undoStack.Push(std::move(step));
    OnRecordChanged.Invoke();
}

void LERecorder::ClearAll() {
    _undoStack.Clear();
    _redoStack.Clear();
    OnRecordChanged.Invoke();
}

} // namespace Pennfold::Gameplay
