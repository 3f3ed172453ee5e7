#pragma once

#include "platform/core/Component.h"

namespace Tovrik::ModuleGMTool2 {

// The in-level debug buttons: replay the map, go to the next one, win it. Each does nothing
// outside the gameplay scene.
class UIGamePlay_DebugZone : public Platform::Component {
public:
    void OnBtnReplayClicked() { Replay(); }
    void OnBtnPlayNextClicked() { PlayNext(); }
    void OnBtnForceWinClicked() { ForceWin(); }

    // The same calls, shared with the debug panel's gameplay buttons.
    static void Replay();
    static void PlayNext();
    static void ForceWin();
};

} // namespace Tovrik::ModuleGMTool2
