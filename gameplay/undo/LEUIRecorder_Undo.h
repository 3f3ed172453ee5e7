#pragma once

#include "gameplay/undo/LEUIRecorderButton.h"

namespace Pennfold::Gameplay {

// The scene button that undos the board's newest step.
class LEUIRecorder_Undo : public Platform::CloneableComponent<LEUIRecorder_Undo, LEUIRecorderButton> {
protected:
    void RunStep() override;
    bool HasStep() const override;
};

} // namespace Pennfold::Gameplay
