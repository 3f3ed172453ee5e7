/*
 * Forwards the three level shortcuts to the current gameplay controller, for both the in-level
 * buttons and the debug panel.
 */
#include "debug/UIGamePlay_DebugZone.h"

#include "gameplay/rules/GameplayController.h"

namespace Tovrik::ModuleGMTool2 {

using Pennfold::Gameplay::GameplayController;

void UIGamePlay_DebugZone::Replay() {
    // Looked up on every call, so no controller pointer is kept between clicks.
    if (GameplayController* controller = GameplayController::instance()) {
        controller->DoReplayCurSubLevel();
    }
}

void UIGamePlay_DebugZone::PlayNext() {
    if (GameplayController* controller = GameplayController::instance()) {
        controller->DoPlayNext();
    }
}

void UIGamePlay_DebugZone::ForceWin() {
    if (GameplayController* controller = GameplayController::instance()) {
        controller->DoForceWin();
    }
}

} // namespace Tovrik::ModuleGMTool2
