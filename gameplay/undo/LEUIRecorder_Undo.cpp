/*
 * Binds the shared button logic to the recorder's undo stack and its newest step.
 */
#include "gameplay/undo/LEUIRecorder_Undo.h"

#include "gameplay/undo/LERecorder.h"

namespace Pennfold::Gameplay {

void LEUIRecorder_Undo::RunStep() { LERecorder::Undo(); }

bool LEUIRecorder_Undo::HasStep() const { return LERecorder::undoStack().Count() > 0; }

} // namespace Pennfold::Gameplay
