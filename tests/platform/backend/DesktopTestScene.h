#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <ostream>
#include <string>

#include "platform/backend/desktop/SpriteBook.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteRenderer.h"
#include "tests/support/InterfaceTestSupport.h"

namespace DesktopTest {

using namespace Platform;

// Colours the scene uses, as SDL bytes.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline constexpr Rgb Background{0, 0, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 255, 0};

inline Rgb PixelAt(SDL_Surface* surface, int x, int y) {
    Uint32 value = 0;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

// The tiny scene the render tests draw, on a 200x400 screen:
// - the main camera 10 units above the board looking down, orthographic size 5 (40 px a unit),
//   clearing to blue;
// - a red 1x1 board sprite at the origin (screen 80..120 x 180..220) and a second one at
//   (1, 0, 2) (screen centre 140, 280: the board's +Z is the screen's up);
// - a sprite nobody described at (-1, 0, -3);
// - a canvas with a green 50x30 image at screen 10..60 x 10..40 and a white label near the top.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        Screen::SetSize(200, 400);
        auto book = SpriteBook::Parse(R"({"sprites": {
            "test/red": {"shape": "rect", "size": [1, 1], "color": "#FF0000"},
            "test/white": {"shape": "rect", "size": [1, 1], "color": "#FFFFFF"}}})",
                                      "test");
        ASSERT_TRUE(book.ok) << book.message;
        SpriteBook::SetShared(book.value);
    }
    void TearDown() override {
        Clean();
        SpriteBook::SetShared({});
    }
    static void Clean() { InterfaceTestSupport::ResetWorldAndScreen(); }

    static SpriteRenderer* AddSprite(const std::string& sprite, Vector3 position, Color tint = Color::White()) {
        GameObject* object = GameObject::Create(sprite);
        object->GetTransform().SetPosition(position);
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSpriteName(sprite);
        renderer->SetColor(tint);
        return renderer;
    }

    static RectTransform* AddRect(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        // Centre anchors on a 200x400 canvas of 1 px units.
        rect->SetAnchoredPosition({centre.x - 100, centre.y - 200});
        return rect;
    }

    // The main camera 10 units above the board looking down, orthographic size 5, clearing to blue.
    static Camera* AddTopDownCamera() {
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform().SetPosition({0, 10, 0});
        eye->GetTransform().SetEulerAngles({90, 0, 0});
        auto* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetIsMain(true);
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0, 0, 1, 1});
        return camera;
    }

    void BuildScene() {
        ActivationBatch batch;
        AddTopDownCamera();

        AddSprite("test/red", {0, 0, 0});
        AddSprite("test/red", {1, 0, 2});
        AddSprite("nobody/described", {-1, 0, -3});

        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        RectTransform* imageRect = AddRect(canvasObject, "Image", {35, 25}, {50, 30});
        imageRect->GetGameObject().AddComponent<Image>()->SetColor({0, 1, 0, 1});
        RectTransform* labelRect = AddRect(canvasObject, "Label", {100, 370}, {200, 50});
        label = labelRect->GetGameObject().AddComponent<Text>();
        label->SetText("<b>WWW</b>");
        label->SetFontSize(40);
        label->SetColor(Color::White());
    }

    Text* label = nullptr;
};

} // namespace DesktopTest
