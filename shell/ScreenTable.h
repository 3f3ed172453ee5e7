#pragma once

#include "shell/GUIManager.h"
#include "shell/screens/ScreenTemplates.h"

namespace Platform {
class Camera;
class GameObject;
} // namespace Platform

// Builds the screen manager as the first scene holds it: the object "GUIManager" with the
// sixteen screen handlers as its children, in GUIName order, each set up from its row of
// ScreenSettings::Screens. The handler list is complete before the manager's creation hook runs.
class ScreenTable {
public:
    // Registers the screen templates with context, then makes the manager (a root object, so it
    // survives scene loads) with guiCamera as the screens' camera.
    static GUIManager* CreateManager(const ScreenTemplateContext& context = {},
                                     Platform::Camera* guiCamera = nullptr);
};
