#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/io/Result.h"

namespace Platform {

// A decoded picture: Width() x Height() pixels of four bytes (red, green, blue, alpha), rows from
// the top. Made by decoding an image file's bytes (PNG, JPEG, SVG and the other formats SDL_image
// reads); it needs no window or renderer, so headless runs and tests decode the same way.
class Texture2D {
public:
    // The picture in the bytes, or a failure naming what is wrong with them.
    static ValueResult<std::shared_ptr<const Texture2D>> Decode(std::string name, std::span<const std::uint8_t> bytes);

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    // The pixel at column x and row y from the top; clear black outside the picture.
    Color GetPixel(int x, int y) const;

private:
    Texture2D() = default;

    std::string _name;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};

using Texture2DPtr = std::shared_ptr<const Texture2D>;

} // namespace Platform
