#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/backend/desktop/FrameRenderer.h"
#include "platform/backend/desktop/SdlHandles.h"
#include "platform/backend/desktop/SpriteBook.h"
#include "tests/support/InterfaceTestSupport.h"

namespace DesktopTest {

// A clean world on the reference screen drawing from the shipped sprite table.
class ShippedArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        InterfaceTestSupport::ResetWorldAndScreen();
        auto shipped = SpriteBook::LoadFromContent();
        ASSERT_TRUE(shipped.ok) << shipped.message;
        SpriteBook::SetShared(shipped.value);
    }
    void TearDown() override {
        InterfaceTestSupport::ResetWorldAndScreen();
        SpriteBook::SetShared({});
    }
};

// One off-screen frame buffer and renderer kept across draws, so a test drawing many frames
// rasterises each picture once (as the window does), and reads pixels straight from memory.
class OffscreenFrame {
public:
    OffscreenFrame(int width, int height)
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          _renderer(_surface ? SDL_CreateSoftwareRenderer(_surface.get()) : nullptr) {
        if (_renderer) {
            _frame = std::make_unique<Platform::FrameRenderer>(_renderer.get(), Platform::SpriteBook::Shared());
        }
    }

    bool Ok() const { return _frame != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }

    void Render() {
        _frame->Render(_surface->w, _surface->h);
        SDL_RenderPresent(_renderer.get());
    }

    // The pixel as 0xRRGGBB.
    std::uint32_t At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
        std::uint32_t value = 0;
        std::memcpy(&value, row + x * 4, 4);
        return value & 0xFFFFFFu;
    }
    SDL_Surface* Surface() const { return _surface.get(); }

private:
    Platform::SurfacePtr _surface;
    Platform::RendererPtr _renderer;
    std::unique_ptr<Platform::FrameRenderer> _frame;
};

} // namespace DesktopTest
