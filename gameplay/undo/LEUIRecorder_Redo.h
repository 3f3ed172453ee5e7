#pragma once

#include "gameplay/undo/LEUIRecorderButton.h"

namespace Pennfold::Gameplay {

// The scene button that redos the board's newest step.
class LEUIRecorder_Redo : public Platform::CloneableComponent<LEUIRecorder_Redo, LEUIRecorderButton> {
protected:
    void RunStep() override;
    bool HasStep() const override;
};

} // namespace Pennfold::Gameplay
