/*
 * Draws a frame through SDL's 2D renderer, the world first and the canvases over it. Points arrive
 * in screen pixels with y up and pass through ToOutput into output pixels with y down before
 * anything is drawn. What the methods hand each other is a quad with corners bottom left, top
 * left, top right, bottom right; width is measured from corner 1 to 2, height from 0 to 1. Render
 * sets the scale, screen height and frame number the others read, so they work within its call.
 * Pictures end in DrawArt, flat shapes in FillPolygon and texts in DrawLabel.
 */
#include "platform/backend/desktop/FrameRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/desktop/ShapePolygons.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/media/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIParticles.h"
#include "platform/world/Camera.h"
#include "platform/world/Outline.h"
#include "platform/world/SpriteRenderer.h"

namespace Platform {
namespace {

constexpr Color NoCameraColor{0.08f, 0.08f, 0.1f, 1};
constexpr Color SkyColor{0.55f, 0.78f, 0.92f, 1};
constexpr Color UnknownSpriteColor{0.6f, 0.6f, 0.6f, 1};
constexpr Color UnknownSpriteEdge{0.25f, 0.25f, 0.25f, 1};
constexpr Color ParticleColor{1.0f, 0.86f, 0.3f, 1};
constexpr Color ToggleOnColor{0.3f, 0.78f, 0.4f, 1};
constexpr Color ToggleOffColor{0.55f, 0.55f, 0.58f, 1};
constexpr int ParticleDots = 14;
// The picture a bump's sparks are drawn with, and its size against a plain dot.
constexpr const char* HitSparkSprite = "fx/hit";
constexpr float SparkScale = 2.2f;

// White leaves the other colour as it is; alpha multiplies too, so a half-clear tint fades what it
// colours.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Clamped before the cast, since a value above 1 would not fit a byte: 1.2 gives 255 and 0.5 gives
// 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(Clamp01(value) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

// A fixed pseudo-random share in 0..1 for particle i, so bursts look scattered but never flicker.
float Scatter(int i, float salt) {
    // The large factor leaves digits that look unrelated from one i to the next. The salt picks
    // another series, so a particle's angle and reach do not follow each other.
    float v = std::sin(static_cast<float>(i) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return v - std::floor(v);
}

// The largest quad of the picture's proportions (its description's size) centred in quad.
std::array<Vector2, 4> FitAspect(const std::array<Vector2, 4>& quad, Vector2 proportions) {
    const float width = Distance(quad[1], quad[2]);
    const float height = Distance(quad[0], quad[1]);
    if (width <= 0 || height <= 0 || proportions.x <= 0 || proportions.y <= 0) {
        return quad;
    }
    // A square picture in a 200 x 100 quad has wanted 1 against 2, so u becomes 0.5 and the
    // picture takes the middle 100 x 100. The cut is made in shares of the quad, so a turned image
    // stays turned.
    const float wanted = proportions.x / proportions.y;
    float u = 1, v = 1;
    if (width / height > wanted) {
        u = wanted * height / width;
    } else {
        v = width / (wanted * height);
    }
    const float u0 = 0.5f - u * 0.5f, u1 = 0.5f + u * 0.5f, v0 = 0.5f - v * 0.5f, v1 = 0.5f + v * 0.5f;
    return {ShapePolygons::MapToQuad(quad, Vector2{u0, v0}), ShapePolygons::MapToQuad(quad, Vector2{u0, v1}),
            ShapePolygons::MapToQuad(quad, Vector2{u1, v1}), ShapePolygons::MapToQuad(quad, Vector2{u1, v0})};
}

// A sprite that passed the camera test, kept until the whole list can be sorted. The depth is the
// z of its projected centre.
struct PlacedSprite {
    SpriteRenderer* renderer;
    std::array<Vector2, 4> quad; // screen pixels
    float depth;
};

} // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, const SpriteBook& sprites, std::string fontFolder)
    : _renderer(renderer), _sprites(sprites), _fonts(std::move(fontFolder)), _art(renderer) {}

// With a 1080 x 2340 screen drawn at half size, the point (100, 2240) near the top lands on (50,
// 50).
Vector2 FrameRenderer::ToOutput(Vector2 screen) const {
    return {screen.x * _scaleX, (_screenHeight - screen.y) * _scaleY};
}

FrameRenderer::Quad FrameRenderer::ToOutput(const std::array<Vector3, 4>& corners) const {
    Quad quad;
    for (size_t i = 0; i < 4; ++i) {
        quad[i] = ToOutput(Vector2{corners[i].x, corners[i].y});
    }
    return quad;
}

void FrameRenderer::Render(int outputWidth, int outputHeight) {
    // Raised before drawing: textures used from here on are stamped with this number, and those
    // with an older one are dropped at the end.
    ++_frame;
    // At least 1, because the scales below divide by these sizes.
    const int screenWidth = std::max(1, Screen::Width());
    const int screenHeight = std::max(1, Screen::Height());
    _scaleX = static_cast<float>(outputWidth) / static_cast<float>(screenWidth);
    _scaleY = static_cast<float>(outputHeight) / static_cast<float>(screenHeight);
    _screenHeight = static_cast<float>(screenHeight);
    _clips.clear();
    _art.BeginFrame(outputWidth, outputHeight);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

    // The world has to come first, as it also clears the output.
    DrawWorld();
    DrawCanvases();

    // Labels not drawn this frame let their textures go.
    std::erase_if(_textTextures, [this](const auto& entry) { return entry.second.lastUsed != _frame; });
}

// Cuts the polygon into a fan of triangles around its first point, so 5 points give 3 triangles
// and 9 vertices. This fills a shape correctly when all of it can be seen from that point, as with
// any convex one.
void FrameRenderer::FillPolygon(const std::vector<Vector2>& points, Color color) {
    // Fewer than three points would also make the unsigned size() - 2 below wrap around.
    if (points.size() < 3 || color.a <= 0) {
        return;
    }
    const SDL_Color sdlColor = ToSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve((points.size() - 2) * 3);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        for (Vector2 p : {points[0], points[i], points[i + 1]}) {
            vertices.push_back({{p.x, p.y}, sdlColor, {0, 0}});
        }
    }
    SDL_RenderGeometry(_renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

bool FrameRenderer::DrawArt(const std::string& art, const Quad& quad, Color tint) {
    if (art.empty() || tint.a <= 0) {
        return !art.empty();
    }
    // The size passed is the one on the output in pixels: width, then height.
    SDL_Texture* texture = _art.Get(art, Distance(quad[1], quad[2]), Distance(quad[0], quad[1]));
    if (texture == nullptr) {
        return false;
    }
    const SDL_Color colour = ToSdl(tint);
    // The tint stays on the texture after the copy, so it is set anew for each draw.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    const Vector2 across = quad[2] - quad[1];
    const Vector2 down = quad[0] - quad[1];
    const float width = across.Length(), height = down.Length();
    // Two tests with one percent of slack: the sides at the top left corner meet at a right angle
    // to within about half a degree, and the bottom edge equals the top edge. A quad narrowed by
    // perspective fails the second and goes the triangle way.
    const bool rectangle = std::abs(across.x * down.x + across.y * down.y) <= 0.01f * width * height &&
                           Distance(quad[3] - quad[0], across) <= 0.01f * width;
    if (rectangle) {
        // A turned or mirrored rectangle (the common case: a board seen from straight above, or
        // any screen image) is one rotated copy; SDL's software renderer maps a turned texture
        // through geometry as if it were upright.
        const Vector2 centre = (quad[0] + quad[2]) * 0.5f;
        // The target is the upright rectangle around the centre; SDL turns it about that centre.
        const SDL_FRect target{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
        // With y down, an upright picture has across (w, 0) and down (0, h), a positive cross
        // product; a negative one means one axis is reversed. A vertical flip serves both cases:
        // mirrored left to right, across points left, the angle is 180 degrees, and flip and half
        // turn together give the sideways mirror.
        const bool mirrored = across.x * down.y - across.y * down.x < 0;
        const double angle = std::atan2(across.y, across.x) * Rad2Deg;
        SDL_RenderCopyExF(_renderer, texture, nullptr, &target, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        return true;
    }
    // From here the tint travels in the vertices, so the texture's own goes back to neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Bottom left, top left, top right, bottom right: the picture's top is the quad's front edge.
    const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    SDL_Vertex vertices[4];
    for (size_t i = 0; i < 4; ++i) {
        vertices[i] = {{quad[i].x, quad[i].y}, colour, uv[i]};
    }
    // Two triangles that share the diagonal from bottom left to top right.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, vertices, 4, indices, 6);
    return true;
}

// Draws the picture where the sprite names one, otherwise the plain shape. The highlight goes down
// first, so that just its grown rim shows around the picture.
void FrameRenderer::DrawSprite(const SpriteDescription& sprite, const Quad& quad, Color tint, Color highlight,
                               float highlightWidth) {
    if (sprite.art.empty()) {
        DrawShape(sprite, quad, tint, highlight, highlightWidth);
        return;
    }
    if (highlightWidth > 0) {
        // The picture's own outline is not known here, so a rounded rectangle over the whole quad
        // is grown instead. The width is in screen pixels and takes the smaller scale.
        const std::vector<Vector2> outline = ShapePolygons::MapToQuad(quad, ShapePolygons::Shape(SpriteShape::RoundRect));
        FillPolygon(ShapePolygons::Grow(outline, highlightWidth * std::min(_scaleX, _scaleY)), highlight);
    }
    if (!DrawArt(sprite.art, quad, Multiply(sprite.color, tint))) {
        DrawShape(sprite, quad, tint, Color::Clear(), 0); // the art is missing: its shape stands in
    }
}

// Paints from the largest layer to the smallest, each covering the middle of the one before. With
// outline 2, highlight 4 and scale 0.5 the highlight grows by 3 pixels and the edge by 1, which
// leaves 2 pixels of highlight in sight.
void FrameRenderer::DrawShape(const SpriteDescription& sprite, const Quad& quad, Color tint, Color highlight,
                              float highlightWidth) {
    const std::vector<Vector2> polygon = ShapePolygons::MapToQuad(quad, ShapePolygons::Shape(sprite.shape));
    const float pixelScale = std::min(_scaleX, _scaleY);
    if (highlightWidth > 0) {
        FillPolygon(ShapePolygons::Grow(polygon, (highlightWidth + sprite.outlineWidth) * pixelScale), highlight);
    }
    if (sprite.outlineWidth > 0) {
        Color edge = sprite.outlineColor;
        // The edge takes just the tint's alpha: it fades with the sprite but keeps its colour.
        edge.a *= tint.a;
        FillPolygon(ShapePolygons::Grow(polygon, sprite.outlineWidth * pixelScale), edge);
    }
    FillPolygon(polygon, Multiply(sprite.color, tint));
    if (sprite.hasFrontMark) {
        Color mark = sprite.frontMarkColor;
        mark.a *= tint.a;
        // The mark sits at 0.8 of the height, towards the quad's top edge, which is the front.
        FillPolygon(ShapePolygons::MapToQuad(quad, ShapePolygons::Dot({0.5f, 0.8f}, 0.12f)), mark);
    }
}

void FrameRenderer::DrawWorld() {
    // Every enabled camera renders in an engine; without one marked main the first one shows.
    Camera* camera = Camera::Main();
    if (camera == nullptr && !Camera::AllCameras().empty()) {
        camera = Camera::AllCameras().front();
    }
    // Also stays in use for a camera whose clear flags are neither of the two below.
    Color clear = NoCameraColor;
    if (camera != nullptr) {
        if (camera->ClearFlags() == CameraClearFlags::SolidColor) {
            clear = camera->BackgroundColor();
        } else if (camera->ClearFlags() == CameraClearFlags::Skybox) {
            clear = SkyColor;
        }
    }
    SDL_SetRenderDrawColor(_renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    // Cleared even when no camera is there, so the last frame does not remain under the canvases.
    SDL_RenderClear(_renderer);
    if (camera == nullptr) {
        return;
    }

    const Vector3 viewAxis = camera->GetTransform().Forward();
    std::vector<PlacedSprite> placed;
    std::vector<ParticleSystem*> particles;
    for (GameObject* root : World::Instance().Roots()) {
        // An inactive root hides its whole tree; what lies below an active one is checked one by
        // one.
        if (!root->ActiveInHierarchy()) {
            continue;
        }
        for (ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>()) {
            if (system->IsActiveAndEnabled() && system->IsAlive()) {
                particles.push_back(system);
            }
        }
        for (SpriteRenderer* renderer : root->GetComponentsInChildren<SpriteRenderer>()) {
            if (!renderer->IsActiveAndEnabled()) {
                continue;
            }
            const Transform& node = renderer->GetTransform();
            const SpriteDescription* sprite = _sprites.Find(renderer->SpriteName());
            // A sprite without a description is given a box of 1 x 1 units.
            const Vector2 size = sprite != nullptr ? sprite->size : Vector2{1, 1};
            const Vector3 scale = node.LossyScale();
            // Lying on the board (local XZ) or standing up to face the camera (local XY):
            // whichever plane the camera sees more of.
            const Vector3 right = node.Right();
            // For a camera looking straight down, Up against the view axis gives 1 and Forward
            // gives 0, so the sprite lies; looking level along Forward it stands. The sign does
            // not matter, and a tie counts as lying.
            const bool lying = std::abs(Vector3::Dot(node.Up(), viewAxis)) >= std::abs(Vector3::Dot(node.Forward(), viewAxis));
            const Vector3 depthAxis = lying ? node.Forward() : node.Up();
            // A flip makes the half size negative, which swaps the corners; DrawArt finds the
            // mirroring from the quad and needs no flag.
            const float halfWidth = 0.5f * size.x * scale.x * (renderer->FlipX() ? -1.0f : 1.0f);
            const float halfDepth = 0.5f * size.y * (lying ? scale.z : scale.y) * (renderer->FlipY() ? -1.0f : 1.0f);
            const float flip = renderer->FlipX() ? -1.0f : 1.0f;
            // The picture's centre may sit beside the node. The offset is scaled like the picture,
            // and FlipX mirrors its sideways part.
            const Vector3 center = sprite == nullptr
                                       ? node.Position()
                                       : node.Position() + right * (sprite->offset.x * scale.x * flip) +
                                             depthAxis * (sprite->offset.y * (lying ? scale.z : scale.y));
            const Vector3 screenCenter = camera->WorldToScreenPoint(center);
            // A centre behind the camera has no usable screen position.
            if (screenCenter.z <= 0) {
                continue;
            }
            PlacedSprite item{renderer, {}, screenCenter.z};
            // In the quad's corner order; DrawArt and the label code depend on it.
            const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
            for (int i = 0; i < 4; ++i) {
                Vector3 corner = center + right * (halfWidth * signs[i][0]) + depthAxis * (halfDepth * signs[i][1]);
                Vector3 screen = camera->WorldToScreenPoint(corner);
                item.quad[static_cast<size_t>(i)] = {screen.x, screen.y};
            }
            placed.push_back(item);
        }
    }
    // The sorting order outranks depth: order 1 at depth 20 covers order 0 at depth 5. Being
    // stable, the sort keeps ties in the order they were collected, so equal sprites do not swap
    // from frame to frame.
    std::stable_sort(placed.begin(), placed.end(), [](const PlacedSprite& a, const PlacedSprite& b) {
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder()) {
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        }
        return a.depth > b.depth; // farther first
    });

    for (const PlacedSprite& item : placed) {
        Quad quad;
        for (size_t i = 0; i < 4; ++i) {
            quad[i] = ToOutput(item.quad[i]);
        }
        Color highlight = Color::Clear();
        float highlightWidth = 0;
        if (auto* outline = item.renderer->GetGameObject().GetComponent<Outline>(); outline != nullptr && outline->IsShown()) {
            highlight = outline->OutlineColor();
            highlightWidth = outline->OutlineWidth();
        }
        if (const SpriteDescription* sprite = _sprites.Find(item.renderer->SpriteName())) {
            DrawSprite(*sprite, quad, item.renderer->GetColor(), highlight, highlightWidth);
            continue;
        }
        // Not described: a grey box with the sprite's name, so the gap is plain to see.
        SpriteDescription box;
        box.color = UnknownSpriteColor;
        box.outlineColor = UnknownSpriteEdge;
        box.outlineWidth = 2;
        DrawShape(box, quad, Color::White(), highlight, highlightWidth);
        const float width = Distance(quad[1], quad[2]);
        const std::string& name = item.renderer->SpriteName();
        // About 0.6 of the font size per character: a name of 10 in a box of 120 pixels gets 120 /
        // 6 = 20. Names of up to 6 characters count as 4, so short ones do not grow too large.
        const float pixelSize = std::clamp(width / std::max<float>(4.0f, static_cast<float>(name.size()) * 0.6f), 6.0f, 28.0f);
        DrawLabel({TextRun{name.empty() ? "?" : name, std::nullopt, false}}, Color::Black(), quad, pixelSize,
                  TextAlignment::Center);
    }

    // Bursts come after the whole sprite list, so they show over sprites of any sorting order.
    for (ParticleSystem* system : particles) {
        const Vector3 origin = system->GetTransform().Position();
        const Vector3 center = camera->WorldToScreenPoint(origin);
        if (center.z <= 0) {
            continue;
        }
        // A point 0.6 units to the camera's right is projected too; its distance on the output
        // gives the burst's size, so far bursts come out smaller.
        const Vector3 aside = camera->WorldToScreenPoint(origin + camera->GetTransform().Right() * 0.6f);
        const float spread = Distance(ToOutput({center.x, center.y}), ToOutput({aside.x, aside.y}));
        // A system without a duration counts as finished, which also avoids dividing by zero.
        const float t = system->Duration() > 0 ? Clamp01(static_cast<float>(system->Time() / system->Duration())) : 1.0f;
        const Vector2 middle = ToOutput({center.x, center.y});
        const float dotRadius = std::max(2.0f, spread * 0.08f);
        Color color = ParticleColor;
        // Fades from 1 to 0.4 while playing; one that is alive but not playing stays at 0.4.
        color.a = system->IsPlaying() ? 1.0f - 0.6f * t : 0.4f;
        // Sparks of the effect picture where there is one, else dots.
        const SpriteDescription* spark = _sprites.Find(HitSparkSprite);
        const float sparkRadius = dotRadius * SparkScale;
        for (int i = 0; i < ParticleDots; ++i) {
            // Each particle has its own slice of the circle, about 26 degrees, and is scattered
            // inside it, so no side of the burst stays empty.
            const float angle = (static_cast<float>(i) + Scatter(i, 1)) * 2 * Pi / ParticleDots;
            // With a spread of 100 the particles start 18 to 30 pixels out and end at 60 to 100.
            const float reach = spread * (0.3f + 0.7f * t) * (0.6f + 0.4f * Scatter(i, 2));
            const Vector2 p = middle + Vector2{std::cos(angle), std::sin(angle)} * reach;
            if (spark != nullptr && !spark->art.empty()) {
                // Built in the quad's corner order; y points down here, so the bottom corners have
                // the larger y.
                const Quad square{p + Vector2{-sparkRadius, sparkRadius}, p + Vector2{-sparkRadius, -sparkRadius},
                                  p + Vector2{sparkRadius, -sparkRadius}, p + Vector2{sparkRadius, sparkRadius}};
                // The white tint keeps the picture's own colours and lets it fade. If the art
                // cannot be had, the dot below is drawn instead.
                if (DrawArt(spark->art, square, {1, 1, 1, color.a})) {
                    continue;
                }
            }
            const Quad dot{p + Vector2{-dotRadius, dotRadius}, p + Vector2{-dotRadius, -dotRadius},
                           p + Vector2{dotRadius, -dotRadius}, p + Vector2{dotRadius, dotRadius}};
            FillPolygon(ShapePolygons::MapToQuad(dot, ShapePolygons::Dot({0.5f, 0.5f}, 0.5f)), color);
        }
    }
}

void FrameRenderer::DrawCanvases() {
    // Comes before any corners are read, so that the drawing uses this frame's layout.
    Canvas::UpdateCanvases();
    std::vector<Canvas*> canvases = Canvas::RootCanvasesTopFirst();
    // The list has the top canvas first; walked backwards, the top one is painted last and covers
    // the others.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        DrawUiObject((*it)->GetGameObject());
    }
}

// Paints the object's own parts, then its children over them, so the order in the tree is the
// order of painting. An inactive object hides everything below it.
void FrameRenderer::DrawUiObject(const GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            DrawImage(*image);
        } else if (auto* text = dynamic_cast<Text*>(component.get())) {
            DrawText(*text);
        }
    }
    // After the graphics, so the knob lies on the toggle's background.
    if (auto* toggle = object.GetComponent<Toggle>()) {
        DrawToggle(*toggle);
    }
    if (auto* particles = object.GetComponent<UIParticles>()) {
        DrawUiParticles(*particles);
    }
    auto* scroll = object.GetComponent<ScrollView>();
    // The clip holds for the children; the scroll view's own background was drawn before it.
    const bool clip = scroll != nullptr && scroll->IsActiveAndEnabled() && scroll->ClipContent();
    if (clip) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            PushClip(ToOutput(rect->GetWorldCorners()));
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        DrawUiObject(*object.Child(i));
    }
    // Repeats the condition of the push, since an object without a rect pushed nothing and a pop
    // would take away an outer clip.
    if (clip && object.GetComponent<RectTransform>() != nullptr) {
        PopClip();
    }
}

void FrameRenderer::DrawImage(Image& image) {
    if (!image.IsActiveAndEnabled()) {
        return;
    }
    Color color = image.GetColor();
    if (auto* control = image.GetGameObject().GetComponent<Selectable>()) {
        // A control on the same object tints the image with its present state, and its alpha can
        // hide the image altogether.
        color = Multiply(color, control->CurrentColor());
    }
    if (color.a <= 0) {
        return;
    }
    const Quad quad = ToOutput(image.GetRectTransform().GetWorldCorners());
    // A filled image is its colour over the share of the quad that Fill gives; the sprite is not
    // looked up.
    if (image.Type() == ImageType::Filled) {
        FillPolygon(ShapePolygons::MapToQuad(quad, ShapePolygons::Fill(image.GetFillMethod(), image.FillOrigin(),
                                                                       image.FillAmount())),
                    color);
        return;
    }
    // Without a sprite, or with one that is not described, the image is a plain rectangle of its
    // colour.
    if (const SpriteDescription* sprite = image.Sprite().empty() ? nullptr : _sprites.Find(image.Sprite())) {
        DrawSprite(*sprite, image.PreserveAspect() ? FitAspect(quad, sprite->size) : quad, color, Color::Clear(), 0);
        return;
    }
    FillPolygon({quad[0], quad[1], quad[2], quad[3]}, color);
}

void FrameRenderer::DrawText(Text& text) {
    if (!text.IsActiveAndEnabled() || text.GetColor().a <= 0) {
        return;
    }
    RectTransform& rect = text.GetRectTransform();
    const Quad quad = ToOutput(rect.GetWorldCorners());
    const UIRect local = rect.Rect();
    // Canvas units to output pixels, along the label's own axes (so scale tweens grow the text).
    float unitsToPixels = _scaleY;
    // A label 50 units high that covers 100 pixels gives 2, so font size 24 is drawn at 48. The
    // width serves when the height is zero, and the screen's scale when both are.
    if (local.height > 0) {
        unitsToPixels = Distance(quad[0], quad[1]) / local.height;
    } else if (local.width > 0) {
        unitsToPixels = Distance(quad[1], quad[2]) / local.width;
    }
    DrawLabel(text.Runs(), text.GetColor(), quad, text.FontSize() * unitsToPixels, text.Alignment());
}

// Works in two passes: the runs are cut into words and spaces and laid out in lines, then each
// word is drawn from its cached texture. The whole text has to be laid out first, because the
// alignment needs the line widths and the number of lines.
void FrameRenderer::DrawLabel(const std::vector<TextRun>& runs, Color baseColor, const Quad& quad, float pixelSize,
                              TextAlignment alignment) {
    const int size = static_cast<int>(std::lround(pixelSize));
    // The font belongs to the cache. It stays open through this method because just the two faces
    // of this one size are asked for here, far below the cache's limit.
    TTF_Font* regular = size >= 2 ? _fonts.Get(size, false) : nullptr;
    if (regular == nullptr) {
        return;
    }
    struct Piece {
        std::string text;
        bool bold;
        Color color;
        bool space;
        float x = 0;
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    const float boxWidth = Distance(quad[1], quad[2]);
    const float boxHeight = Distance(quad[0], quad[1]);
    std::vector<Line> lines(1);
    auto measure = [&](Piece& piece) {
        int w = 0, h = 0;
        TTF_Font* font = piece.bold ? _fonts.Get(size, true) : regular;
        // A piece that cannot be measured keeps width 0 and takes no room.
        if (font != nullptr && TTF_SizeUTF8(font, piece.text.c_str(), &w, &h) == 0) {
            piece.width = static_cast<float>(w);
        }
    };
    auto place = [&](Piece piece) {
        measure(piece);
        Line* line = &lines.back();
        // In a box of 100, a line of 70 and a word of 40 make 110, so the word moves down. A word
        // too long for the box stays alone on its line and sticks out, and a box without width
        // does not wrap.
        if (!piece.space && !line->pieces.empty() && boxWidth > 0 && line->width + piece.width > boxWidth) {
            // Spaces at the break are taken off the width, or centred and right-aligned lines
            // would sit too far left.
            while (!line->pieces.empty() && line->pieces.back().space) {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            lines.emplace_back();
            line = &lines.back();
        }
        // This holds after a line break in the text too; spaces that open the first line are kept.
        if (piece.space && line->pieces.empty() && lines.size() > 1) {
            return; // a wrapped line starts at its first word
        }
        piece.x = line->width;
        line->width += piece.width;
        line->pieces.push_back(std::move(piece));
    };
    for (const TextRun& run : runs) {
        Color color = run.color ? *run.color : baseColor;
        if (run.color) {
            // A run's own colour replaces the label's, but the label's alpha still counts, so
            // fading a label fades its coloured words as well.
            color.a *= baseColor.a;
        }
        size_t i = 0;
        const std::string& s = run.text;
        // "go  now" becomes "go", two spaces, "now". Space and line break are single bytes in
        // UTF-8 and do not occur inside longer characters, so no character is cut. Runs are cut
        // separately, so a word spread over two runs can wrap between them.
        while (i < s.size()) {
            if (s[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            size_t end = i;
            while (end < s.size() && s[end] != '\n' && (s[end] == ' ') == space) {
                ++end;
            }
            place(Piece{s.substr(i, end - i), run.bold, color, space});
            i = end;
        }
    }

    const float lineSkip = static_cast<float>(TTF_FontLineSkip(regular));
    // Three lines of 20 in a box of 100 start at 20. Text taller than the box gives a negative
    // start and sticks out evenly above and below.
    const float top = (boxHeight - lineSkip * static_cast<float>(lines.size())) * 0.5f;
    Vector2 across = quad[2] - quad[1];
    Vector2 down = quad[0] - quad[1];
    // Unit steps along the label's own axes, so a turned label keeps its lines parallel to its
    // box. A side near zero has no direction and falls back to upright.
    across = boxWidth > 1e-3f ? across / boxWidth : Vector2{1, 0};
    down = boxHeight > 1e-3f ? down / boxHeight : Vector2{0, 1};
    const double angle = std::atan2(across.y, across.x) * Rad2Deg;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float start = 0;
        // Other alignments start at the left edge.
        if (alignment == TextAlignment::Center) {
            start = (boxWidth - line.width) * 0.5f;
        } else if (alignment == TextAlignment::Right) {
            start = boxWidth - line.width;
        }
        for (const Piece& piece : line.pieces) {
            // Spaces did their work in the layout and need no texture.
            if (piece.space || piece.color.a <= 0) {
                continue;
            }
            TextTexture* texture = TextureFor(piece.text, size, piece.bold);
            if (texture == nullptr) {
                continue;
            }
            const float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
            // The word's centre is found along the turned axes; the upright target around it is
            // then turned about the same point.
            const Vector2 center = quad[1] + across * (start + piece.x + w * 0.5f) +
                                   down * (top + lineSkip * static_cast<float>(l) + h * 0.5f);
            const SDL_FRect target{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
            const SDL_Color c = ToSdl(piece.color);
            // The cached texture is white, so one texture serves the word in any colour.
            SDL_SetTextureColorMod(texture->texture.get(), c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture->texture.get(), c.a);
            SDL_RenderCopyExF(_renderer, texture->texture.get(), nullptr, &target, angle, nullptr, SDL_FLIP_NONE);
        }
    }
}

FrameRenderer::TextTexture* FrameRenderer::TextureFor(const std::string& text, int pixelSize, bool bold) {
    // Size 24 gives "24b:Play" in bold and "24r:Play" in regular. Colour is left out, as it is
    // applied at drawing.
    const std::string key = std::to_string(pixelSize) + (bold ? "b:" : "r:") + text;
    auto found = _textTextures.find(key);
    if (found != _textTextures.end()) {
        // The stamp saves the texture from the clearing at the end of Render.
        found->second.lastUsed = _frame;
        return &found->second;
    }
    TTF_Font* font = _fonts.Get(pixelSize, bold);
    if (font == nullptr) {
        return nullptr;
    }
    // White, because the later colour modulation multiplies: white times a colour is that colour.
    SurfacePtr surface(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!surface) {
        return nullptr; // e.g. text that is not UTF-8: the label is skipped, the frame goes on
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(_renderer, surface.get()));
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Entered once everything has succeeded, so a failure leaves no empty entry and is tried again
    // at the next request.
    TextTexture& entry = _textTextures[key];
    entry = {std::move(texture), surface->w, surface->h, _frame};
    return &entry;
}

void FrameRenderer::DrawToggle(Toggle& toggle) {
    if (!toggle.IsActiveAndEnabled()) {
        return;
    }
    auto* rect = toggle.GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Quad quad = ToOutput(rect->GetWorldCorners());
    const float width = Distance(quad[1], quad[2]), height = Distance(quad[0], quad[1]);
    if (width <= 0 || height <= 0) {
        return;
    }
    // A round knob at the right end when on, the left end when off.
    const float radiusU = 0.4f * std::min(width, height) / width;
    // The radius is a share of the width and of the height separately, which keeps the knob round
    // in pixels. A toggle of 100 x 50 has a radius of 20, so 0.2 and 0.4; when on, the centre lies
    // at 0.76 and 4 pixels stay free at the end.
    const float radiusV = 0.4f * std::min(width, height) / height;
    const float u = toggle.IsOn() ? 1.0f - radiusU * 1.2f : radiusU * 1.2f;
    std::vector<Vector2> knob;
    // A unit circle, stretched by the two radii and moved to the knob's place.
    for (Vector2 p : ShapePolygons::Dot({0, 0}, 1)) {
        knob.push_back({u + p.x * radiusU, 0.5f + p.y * radiusV});
    }
    Color color = toggle.IsOn() ? ToggleOnColor : ToggleOffColor;
    color = Multiply(color, toggle.CurrentColor());
    FillPolygon(ShapePolygons::MapToQuad(quad, knob), color);
}

void FrameRenderer::DrawUiParticles(UIParticles& particles) {
    if (!particles.IsActiveAndEnabled() || !particles.IsPlaying()) {
        return;
    }
    auto* rect = particles.GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Quad quad = ToOutput(rect->GetWorldCorners());
    const float t = particles.Duration() > 0 ? Clamp01(static_cast<float>(particles.ElapsedTime() / particles.Duration())) : 1.0f;
    const Vector2 middle = ShapePolygons::MapToQuad(quad, Vector2{0.5f, 0.5f});
    // Half the longer side, so at full reach the burst can pass the edges of the shorter one.
    const float spread = 0.5f * std::max(Distance(quad[1], quad[2]), Distance(quad[0], quad[1]));
    const float dotRadius = std::max(2.0f, 6.0f * _scaleY);
    Color color = ParticleColor;
    // A graphic on the same object lends the burst its colour, alpha included.
    if (auto* graphic = particles.GetGameObject().GetComponent<Graphic>()) {
        color = graphic->GetColor();
    }
    // Fades down to 0.3 of the starting alpha.
    color.a *= 1.0f - 0.7f * t;
    for (int i = 0; i < ParticleDots; ++i) {
        // The same slices as in the world's bursts, with other salts for another pattern.
        const float angle = (static_cast<float>(i) + Scatter(i, 3)) * 2 * Pi / ParticleDots;
        // With a spread of 100, halfway through, the particles are 36 to 60 pixels out.
        const float reach = spread * (0.2f + 0.8f * t) * (0.6f + 0.4f * Scatter(i, 4));
        const Vector2 p = middle + Vector2{std::cos(angle), std::sin(angle)} * reach;
        const Quad dot{p + Vector2{-dotRadius, dotRadius}, p + Vector2{-dotRadius, -dotRadius},
                       p + Vector2{dotRadius, -dotRadius}, p + Vector2{dotRadius, dotRadius}};
        FillPolygon(ShapePolygons::MapToQuad(dot, ShapePolygons::Dot({0.5f, 0.5f}, 0.5f)), color);
    }
}

// SDL clips to upright rectangles, so a turned quad is clipped to the box around it.
void FrameRenderer::PushClip(const Quad& quad) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (Vector2 p : quad) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Rounded outwards so that partly covered pixels stay in: 10.4 to 20.2 becomes x 10 with width
    // 11.
    SDL_Rect rect{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                  static_cast<int>(std::ceil(maxX - std::floor(minX))), static_cast<int>(std::ceil(maxY - std::floor(minY)))};
    // A list inside a list shows just what both let through.
    if (!_clips.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&rect, &_clips.back(), &both)) {
            // With no overlap an empty rectangle is pushed all the same, so that the later PopClip
            // still has its partner.
            both = {rect.x, rect.y, 0, 0};
        }
        rect = both;
    }
    _clips.push_back(rect);
    // SDL copies the rectangle, so the vector may grow later without harm.
    SDL_RenderSetClipRect(_renderer, &_clips.back());
}

void FrameRenderer::PopClip() {
    if (_clips.empty()) {
        return;
    }
    _clips.pop_back();
    // Goes back to the clip around this one, or to the whole output after the outermost.
    SDL_RenderSetClipRect(_renderer, _clips.empty() ? nullptr : &_clips.back());
}

} // namespace Platform
