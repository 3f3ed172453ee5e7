/*
 * Draws one frame in memory with SDL's software renderer and returns it as a surface or saves it
 * as a PNG. Write gets its pixels from Capture, so both share the size fallback and the error
 * text. The caller owns the returned surface.
 */
#include "platform/backend/desktop/Screenshot.h"

#include <SDL_image.h>

#include "platform/backend/desktop/FrameRenderer.h"
#include "platform/core/Input.h"

namespace Platform {

SurfacePtr Screenshot::Capture(int width, int height, std::string* error) {
    // One bad dimension replaces both: 800x0 gives the screen's size, not an image 800 wide.
    if (width <= 0 || height <= 0) {
        width = Screen::Width();
        height = Screen::Height();
    }
    auto fail = [&](const std::string& what) {
        if (error != nullptr) {
            *error = what + ": " + SDL_GetError();
        }
        return SurfacePtr();
    };
    if (width <= 0 || height <= 0) {
        return fail("the screen has no size");
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return fail("no " + std::to_string(width) + "x" + std::to_string(height) + " surface");
    }
    // The renderer draws straight into the surface's pixels, so it is declared after the surface
    // and destroyed before it.
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        return fail("no off-screen renderer");
    }
    {
        FrameRenderer frame(renderer.get(), SpriteBook::Shared());
        frame.Render(width, height);
        SDL_RenderPresent(renderer.get()); // draws the queued commands while their textures live
    }
    return surface;
}

Result Screenshot::Write(const std::string& path, int width, int height) {
    std::string error;
    SurfacePtr surface = Capture(width, height, &error);
    if (!surface) {
        return Result::Failure("screenshot " + path + ": " + error);
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        return Result::Failure("screenshot " + path + " was not written: " + std::string(IMG_GetError()));
    }
    return Result::Success();
}

} // namespace Platform
