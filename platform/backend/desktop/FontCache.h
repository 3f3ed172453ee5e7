#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "platform/backend/desktop/SdlHandles.h"

namespace Platform {

// DejaVu Sans (regular and bold) at the pixel sizes the frame asks for. The font files are read
// once and every size opens from memory; the least recently used sizes close beyond a limit, so
// a label scaling through a tween does not pile up fonts.
class FontCache {
public:
    static constexpr const char* DefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr int MaxOpenFonts = 24;

    explicit FontCache(std::string folder = DefaultFolder);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // False (logged once) when the library or the font files are missing; texts are then skipped.
    bool Available() const { return _available; }
    // The font at a pixel size (clamped to 4 .. 512), or null when unavailable.
    TTF_Font* Get(int pixelSize, bool bold);

private:
    struct Entry {
        int pixelSize;
        bool bold;
        FontPtr font;
    };
    bool _ttfStarted = false;
    bool _available = false;
    std::vector<std::uint8_t> _regular;
    std::vector<std::uint8_t> _bold;
    std::list<Entry> _open; // most recently used first
};

} // namespace Platform
