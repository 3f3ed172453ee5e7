/*
 * Decodes image bytes in memory into tightly packed RGBA pixels and reads single pixels back as
 * floats. Decode loads the bytes through SDL_image, converts the surface to one format and copies
 * its rows into memory the texture owns. Failed loads and conversions return a message that starts
 * with the given name, and SurfaceDeleter frees the surfaces on each way out.
 */
#include "platform/media/Texture2D.h"

#include <climits>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace Platform {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace

ValueResult<std::shared_ptr<const Texture2D>> Texture2D::Decode(std::string name, std::span<const std::uint8_t> bytes) {
    using Result = ValueResult<std::shared_ptr<const Texture2D>>;
    if (bytes.empty()) {
        return Result::Failure(name + " is not a picture: no bytes");
    }
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return Result::Failure(name + " is not a picture: too many bytes");
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        return Result::Failure(name + " cannot be read: " + SDL_GetError());
    }
    Surface loaded(IMG_Load_RW(source, 1)); // closes the source
    if (!loaded) {
        return Result::Failure(name + " is not a picture: " + IMG_GetError());
    }
    // RGBA32 means red, green, blue, alpha in byte order on any platform, which GetPixel relies
    // on.
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        return Result::Failure(name + " cannot be converted to RGBA: " + SDL_GetError());
    }
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<Texture2D> texture(new Texture2D());
    texture->_name = std::move(name);
    texture->_width = rgba->w;
    texture->_height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    texture->_pixels.resize(rowBytes * static_cast<std::size_t>(rgba->h));
    const bool locked = SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) == 0;
    const auto* rows = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // A surface's pitch may exceed width times 4, so one big copy could carry padding along
        // and shift the later rows.
        std::memcpy(texture->_pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    rows + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), rowBytes);
    }
    if (locked) {
        SDL_UnlockSurface(rgba.get());
    }
    return Result::Success(std::move(texture));
}

Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    // In a picture 10 wide, x 2 and y 1 give the offset (1 * 10 + 2) * 4 = 48.
    const std::uint8_t* pixel = _pixels.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

} // namespace Platform
