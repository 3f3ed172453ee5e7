#pragma once

#include <memory>
#include <type_traits>
#include <utility>

#include "gameplay/undo/UndoRedoRecord.h"

namespace Pennfold::Gameplay {

// One undo step: the action that undoes it and, for some steps, the action that redoes it.
class UndoRedoMapping {
public:
    bool HasUndo() const { return _undoAction != nullptr; }
    bool HasRedo() const { return _redoAction != nullptr; }
    IUndoRedoRecord* undoAction() const { return _undoAction.get(); }
    IUndoRedoRecord* redoAction() const { return _redoAction.get(); }

    // Stores a call of operation with the values: as the undo action while none is bound, else
    // as the redo action. Bind the undo action first:
    //   step->Bind(undoOperation, table).Bind(redoOperation, table);
    template <class Operation, class... Values>
    UndoRedoMapping& Bind(Operation&& operation, Values&&... values) {
        using Record = UndoRedoRecord<std::decay_t<Values>...>;
        auto record = std::make_unique<Record>(
            UndoRedoOperation<std::decay_t<Values>...>(std::forward<Operation>(operation)),
            std::forward<Values>(values)...);
        if (_undoAction == nullptr) {
            _undoAction = std::move(record);
        } else {
            _redoAction = std::move(record);
        }
        return *this;
    }

    UndoRedoMapping& Undo(std::unique_ptr<IUndoRedoRecord> ird) {
        _undoAction = std::move(ird);
        return *this;
    }
    UndoRedoMapping& Redo(std::unique_ptr<IUndoRedoRecord> ird) {
        _redoAction = std::move(ird);
        return *this;
    }

private:
    std::unique_ptr<IUndoRedoRecord> _undoAction;
    std::unique_ptr<IUndoRedoRecord> _redoAction;
};

using UndoRedoMappingPtr = std::shared_ptr<UndoRedoMapping>;

} // namespace Pennfold::Gameplay
