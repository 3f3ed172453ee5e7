#pragma once

#include <memory>

#include "debug/scene/DebugToolAssets.h"

namespace Platform {
class GameObject;
}

namespace Tovrik::ModuleGMTool2 {

class GMTool2;

// Where the debug tool sits in the game's scenes.
//
// The host is a surviving root "GMTool2" with its own canvas above every screen. Under it the
// panel "EditorGMTool" (inactive until the tool opens) holds the debug button "BtnGMTool" at the
// left edge and the sliding "Panel" at the right edge: the build label "BuildNumber", the
// widgets under "Content" and the on-screen log "Log".
//
// The home screen gets the opener "GMCombo" (four invisible buttons Btn1 to Btn4 in its lower
// left corner) and, shown only while the tool is open, "DebugZone/Buttons/BtnAddCoin" in its
// lower right corner. The in-level screen gets "DebugZone/Buttons" with BtnReplay, BtnNext and
// BtnForceWin at its left edge, shown only while the tool is open, and its top bar hides with
// the main interface.
class DebugToolScene {
public:
    static constexpr const char* HostName = "GMTool2";
    static constexpr int SortingOrder = 100;

    // Registers the widget templates and makes the host with its panel.
    static GMTool2* BuildHost(const std::shared_ptr<DebugToolAssets>& assets);
    static void PlaceOnHome(Platform::GameObject& screenRoot, const std::shared_ptr<DebugToolAssets>& assets);
    static void PlaceInLevel(Platform::GameObject& screenRoot, const std::shared_ptr<DebugToolAssets>& assets);
};

} // namespace Tovrik::ModuleGMTool2
