#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gameplay/undo/UndoRedoMapping.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Pennfold::Gameplay {

// The board's undo history, one for the whole run. The rules record a step for every board
// change they make through a tap; the Undo help undoes the newest. While an undo or redo action
// runs nothing is recorded, so the gameplay operations it calls can be the same ones a tap uses.
class LERecorder : public Platform::Component {
public:
    // A stack kept in a list, oldest first.
    template <class T> class FOStack {
    public:
        std::vector<T> items;

        int Count() const { return static_cast<int>(items.size()); }
        void Clear() { items.clear(); }
        void Push(T item) { items.push_back(std::move(item)); }
        // The newest item, removed; the empty value when there is none.
        T Pop() {
            if (items.empty()) {
                return T{};
            }
            T item = std::move(items.back());
            items.pop_back();
            return item;
        }
        // Removes the item at that index (0 is the oldest); an index out of range does nothing.
        void Remove(int itemAtPosition) {
            if (itemAtPosition >= 0 && itemAtPosition < Count()) {
                items.erase(items.begin() + itemAtPosition);
            }
        }
    };

    // Record drops the oldest step when more than this many are held, before it pushes; so the
    // stack reaches maxRecord + 1 steps at most.
    static constexpr std::int32_t maxRecord = 150;

    // Raised after every change of the stacks.
    static inline Platform::Event<> OnRecordChanged;

    static const FOStack<UndoRedoMappingPtr>& undoStack() { return _undoStack; }
    static const FOStack<UndoRedoMappingPtr>& redoStack() { return _redoStack; }
    static bool undoRedoGoingOn() { return _undoRedoGoingOn; }

    // A new empty step already on the undo stack, for the caller to bind its actions into; none
    // while an undo or redo action runs.
    static UndoRedoMappingPtr TryRecord();
    // Runs the newest step's undo action and moves the step to the redo stack.
    static void Undo();
    // Runs the newest undone step's redo action (its undo action when it has none) and moves the
    // step back to the undo stack.
    static void Redo();
    static void ClearAll();

private:
    static void Record(UndoRedoMappingPtr iRecord);
    // Runs an action with recording switched off; the previous setting comes back afterwards.
    static void Execute(IUndoRedoRecord* action);

    static inline FOStack<UndoRedoMappingPtr> _undoStack;
    static inline FOStack<UndoRedoMappingPtr> _redoStack;
    static inline bool _undoRedoGoingOn = false;
};

} // namespace Pennfold::Gameplay
