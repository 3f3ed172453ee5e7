#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/desktop/FontCache.h"
#include "platform/backend/desktop/SdlHandles.h"
#include "platform/backend/desktop/SpriteBook.h"
#include "platform/backend/desktop/SvgTextures.h"
#include "platform/core/Math.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace Platform {

class GameObject;
class Image;
class Toggle;
class UIParticles;

// Draws one frame of what the engine layers hold into an SDL renderer: the world through the
// main camera, or the first enabled one when none is main (sprite renderers as flat shapes from
// the sprite descriptions' SVG art or flat shapes, outlines, particle bursts), then every root
// canvas from the lowest sorting order up (images with colour, art and fill, texts, button and
// toggle tints, UI particles). It only reads components; the layout pass it runs first is the one
// the event system runs before drawing.
//
// The screen (Screen::Width x Screen::Height, origin bottom left) is stretched over the output,
// so a screenshot of any size shows the frame as laid out for the screen.
class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, const SpriteBook& sprites, std::string fontFolder = FontCache::DefaultFolder);

    void Render(int outputWidth, int outputHeight);

private:
    struct TextTexture {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    using Quad = std::array<Vector2, 4>; // output pixels: bottom left, top left, top right, bottom right

    void DrawWorld();
    void DrawCanvases();
    void DrawUiObject(const GameObject& object);
    void DrawImage(Image& image);
    void DrawText(Text& text);
    void DrawToggle(Toggle& toggle);
    void DrawUiParticles(UIParticles& particles);

    // A label laid out in a quad (output pixels), pixelSize high, with per-run colours.
    void DrawLabel(const std::vector<TextRun>& runs, Color baseColor, const Quad& quad, float pixelSize,
                   TextAlignment alignment);
    // The description's art when it has some that loads, else its shape; the highlight (an
    // outline switched on) is drawn around it first.
    void DrawSprite(const SpriteDescription& sprite, const Quad& quad, Color tint, Color highlight, float highlightWidth);
    void DrawShape(const SpriteDescription& sprite, const Quad& quad, Color tint, Color highlight, float highlightWidth);
    bool DrawArt(const std::string& art, const Quad& quad, Color tint);
    void FillPolygon(const std::vector<Vector2>& points, Color color);
    TextTexture* TextureFor(const std::string& text, int pixelSize, bool bold);
    void PushClip(const Quad& quad);
    void PopClip();

    Vector2 ToOutput(Vector2 screen) const;
    Quad ToOutput(const std::array<Vector3, 4>& corners) const;

    SDL_Renderer* _renderer;
    const SpriteBook& _sprites;
    FontCache _fonts;
    SvgTextures _art;
    std::map<std::string, TextTexture> _textTextures;
    std::vector<SDL_Rect> _clips;
    long _frame = 0;
    float _scaleX = 1, _scaleY = 1;
    float _screenHeight = 0;
};

} // namespace Platform
