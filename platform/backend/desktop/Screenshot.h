#pragma once

#include <string>

#include "platform/backend/desktop/SdlHandles.h"
#include "platform/io/Result.h"

namespace Platform {

// The frame as a player sees it, drawn into an off-screen surface (no display or window needed),
// so scripted sessions and the headless run can capture it as well as the window.
class Screenshot {
public:
    // Draws the current world and canvases at width x height pixels (0: the screen's size);
    // null with the reason in error when SDL cannot make the surface.
    static SurfacePtr Capture(int width, int height, std::string* error = nullptr);
    // Captures and writes a PNG file; the failure names the file and the fault.
    static Result Write(const std::string& path, int width = 0, int height = 0);
};

} // namespace Platform
