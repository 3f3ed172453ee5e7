#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/backend/desktop/SdlHandles.h"

namespace Platform {

// SVG pictures from the content folder, rasterised by SDL_image at the pixel size they are drawn
// and kept as textures of one renderer. Sizes go up in steps of an eighth of their power of two,
// so a picture that grows through a tween is drawn again only a few times and never scaled up
// by more than a step; a texture not drawn for a while is let go, and all of them when the
// output size changes (the window was resized), so what shows is always drawn for its size.
class SvgTextures {
public:
    static constexpr int MaxSide = 4096;
    static constexpr long IdleFramesKept = 120;

    explicit SvgTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Once a frame, before drawing, with the output's size.
    void BeginFrame(int outputWidth, int outputHeight);
    // The picture at (at least) width x height pixels, or null when the file is missing or not
    // an SVG SDL_image can read (logged once per file; the caller draws its fallback).
    SDL_Texture* Get(const std::string& path, float width, float height);

    // The side a request of this many pixels is drawn at (exposed for tests).
    static int StepUp(float pixels);
    int Count() const { return static_cast<int>(_textures.size()); }

private:
    struct Entry {
        TexturePtr texture;
        long lastUsed = 0;
    };
    const std::string* SourceOf(const std::string& path);

    SDL_Renderer* _renderer;
    std::map<std::string, std::string> _sources; // path -> SVG text
    std::set<std::string> _failed;
    std::map<std::string, Entry> _textures; // "path|w|h"
    long _frame = 0;
    int _outputWidth = 0;
    int _outputHeight = 0;
};

} // namespace Platform
