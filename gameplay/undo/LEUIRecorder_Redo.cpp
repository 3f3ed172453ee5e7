/*
 * Binds the shared button logic to the recorder's redo side: its step and stack.
 */
#include "gameplay/undo/LEUIRecorder_Redo.h"

#include "gameplay/undo/LERecorder.h"

namespace Pennfold::Gameplay {

void LEUIRecorder_Redo::RunStep() { LERecorder::Redo(); }

bool LEUIRecorder_Redo::HasStep() const { return LERecorder::redoStack().Count() > 0; }

} // namespace Pennfold::Gameplay
