/*
 * Fonts are opened from two byte buffers filled once in the constructor, and an open font keeps
 * reading from its buffer, so the buffers must stay unchanged afterwards. Get hands out pointers
 * the cache owns; a later Get for other sizes may close them.
 */
#include "platform/backend/desktop/FontCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace Platform {
namespace {

// An empty file counts as a failure, like a missing one.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !out.empty();
}

} // namespace

FontCache::FontCache(std::string folder) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("[Render] the font library did not start: ") + TTF_GetError() + "; texts are not drawn");
        return;
    }
    _ttfStarted = true;
    const std::string regular = folder + "/DejaVuSans.ttf";
    const std::string bold = folder + "/DejaVuSans-Bold.ttf";
    if (!ReadFile(regular, _regular)) {
        Log::Error("[Render] font " + regular + " is missing (Debian fonts-dejavu-core); texts are not drawn");
        return;
    }
    if (!ReadFile(bold, _bold)) {
        // Bold runs fall back to the regular face.
        _bold = _regular;
    }
    _available = true;
}

FontCache::~FontCache() {
    // The fonts must close while the library is still running.
    _open.clear();
    if (_ttfStarted) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    if (!_available) {
        return nullptr;
    }
    // Clamped before the search, so requests for 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    auto found = std::find_if(_open.begin(), _open.end(),
                              [&](const Entry& e) { return e.pixelSize == pixelSize && e.bold == bold; });
    if (found != _open.end()) {
        // Moves the list node itself, so the font's pointer stays valid.
        _open.splice(_open.begin(), _open, found);
        return _open.front().font.get();
    }
    const std::vector<std::uint8_t>& data = bold ? _bold : _regular;
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 hands the stream to SDL_ttf, which closes it with the font.
    FontPtr font(stream != nullptr ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr);
    if (!font) {
        Log::Error(std::string("[Render] font did not open: ") + TTF_GetError());
        return nullptr;
    }
    _open.push_front({pixelSize, bold, std::move(font)});
    // The new font sits at the front, out of reach of this trimming.
    while (static_cast<int>(_open.size()) > MaxOpenFonts) {
        _open.pop_back();
    }
    return _open.front().font.get();
}

} // namespace Platform
