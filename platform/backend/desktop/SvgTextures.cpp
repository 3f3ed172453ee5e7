/*
 * Draws SVG text into SDL textures on demand and caches them by path and stepped size. Get looks
 * for a ready texture first, then takes the text from SourceOf and rasterises it. BeginFrame
 * advances the frame counter that Get stamps on what it hands out, and textures age by that
 * counter. Paths that fail to load or parse are remembered, so they are not tried again.
 */
#include "platform/backend/desktop/SvgTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"

namespace Platform {

int SvgTextures::StepUp(float pixels) {
    const int wanted = std::clamp(static_cast<int>(std::ceil(pixels)), 1, MaxSide);
    // Small sides stay exact. Below 8 the step computed further down would be 0 and the division
    // would fail.
    if (wanted <= 16) {
        return wanted;
    }
    // Eight steps between one power of two and the next.
    const int power = static_cast<int>(std::bit_floor(static_cast<unsigned>(wanted)));
    // For 100.2 pixels: wanted is 101, power 64, step 8, and the result is 104.
    const int step = power / 8;
    return std::min(MaxSide, (wanted + step - 1) / step * step);
}

void SvgTextures::BeginFrame(int outputWidth, int outputHeight) {
    ++_frame;
    if (outputWidth != _outputWidth || outputHeight != _outputHeight) {
        // Only textures go; the SVG texts stay, so drawing at the new size needs no file access.
        _textures.clear();
        _outputWidth = outputWidth;
        _outputHeight = outputHeight;
        return;
    }
    // A texture last used in frame 10 survives frame 130 and goes in frame 131.
    std::erase_if(_textures, [this](const auto& entry) { return _frame - entry.second.lastUsed > IdleFramesKept; });
}

// The pointer stays good while other paths are added, since map entries do not move, but ends when
// Get erases this path's text.
const std::string* SvgTextures::SourceOf(const std::string& path) {
    if (auto found = _sources.find(path); found != _sources.end()) {
        return &found->second;
    }
    if (_failed.contains(path)) {
        return nullptr;
    }
    auto text = ContentFolder::LoadText(path);
    if (!text) {
        Log::Error("[Render] art " + path + " cannot be read: " + text.message);
        _failed.insert(path);
        return nullptr;
    }
    return &_sources.emplace(path, std::move(text.value)).first->second;
}

SDL_Texture* SvgTextures::Get(const std::string& path, float width, float height) {
    // Written as negated comparisons so that NaN is refused too.
    if (!(width >= 0.5f) || !(height >= 0.5f)) {
        return nullptr;
    }
    const int w = StepUp(width);
    const int h = StepUp(height);
    const std::string key = path + "|" + std::to_string(w) + "|" + std::to_string(h);
    if (auto found = _textures.find(key); found != _textures.end()) {
        found->second.lastUsed = _frame;
        return found->second.texture.get();
    }
    const std::string* source = SourceOf(path);
    if (source == nullptr) {
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(source->data(), static_cast<int>(source->size()));
    // The loader keeps the picture's proportions inside w x h; the drawing stretches it onto the
    // quad, so art drawn to its sprite's proportions shows undistorted.
    SurfacePtr surface(stream != nullptr ? IMG_LoadSizedSVG_RW(stream, w, h) : nullptr);
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (!surface) {
        // insert reports true only for a new path, which keeps the log to one line per file.
        if (_failed.insert(path).second) {
            Log::Error("[Render] art " + path + " is not an SVG picture: " + std::string(IMG_GetError()));
        }
        _sources.erase(path);
        return nullptr;
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    // Not recorded as a failure of the file, so the next Get tries again.
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    Entry& entry = _textures[key];
    entry = {std::move(texture), _frame};
    return entry.texture.get();
}

} // namespace Platform
