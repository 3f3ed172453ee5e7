#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/backend/desktop/FrameRenderer.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/world/Outline.h"
#include "tests/platform/backend/DesktopTestScene.h"

namespace DesktopTest {
namespace {

class DesktopRender : public SceneFixture {};

// Screen points (origin bottom left) as surface pixels (origin top left) on the 200x400 screen.
Rgb ScreenPixel(SDL_Surface* surface, int x, int y) { return PixelAt(surface, x, 399 - y); }

int CountNear(SDL_Surface* surface, Rgb colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgb c = ScreenPixel(surface, x, y);
            if (std::abs(c.r - colour.r) < 40 && std::abs(c.g - colour.g) < 40 && std::abs(c.b - colour.b) < 40) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(DesktopRender, DrawsTheBoardThroughTheMainCameraAndTheCanvasOnTop) {
    BuildScene();
    std::string error;
    SurfacePtr shot = Screenshot::Capture(0, 0, &error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->w, 200);
    ASSERT_EQ(shot->h, 400);
    SDL_Surface* s = shot.get();

    EXPECT_EQ(ScreenPixel(s, 100, 200), Red);      // sprite at the origin
    EXPECT_EQ(ScreenPixel(s, 117, 183), Red);      // inside its 40 px square
    EXPECT_EQ(ScreenPixel(s, 124, 200), Background); // just outside it
    EXPECT_EQ(ScreenPixel(s, 140, 280), Red);      // (1, 0, 2): right and up
    EXPECT_EQ(ScreenPixel(s, 140, 120), Background); // not mirrored down
    EXPECT_EQ(ScreenPixel(s, 35, 25), Green);      // the canvas image
    EXPECT_EQ(ScreenPixel(s, 8, 25), Background);
    // The undescribed sprite is a grey box at (60, 80).
    Rgb grey = ScreenPixel(s, 52, 72);
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r > 100 && grey.r < 200) << grey;
    // The label: white glyph pixels in its band, none of them outside.
    EXPECT_GT(CountNear(s, {255, 255, 255}, 0, 345, 200, 395), 200);
    EXPECT_EQ(CountNear(s, {255, 255, 255}, 0, 300, 200, 340), 0);
}

TEST_F(DesktopRender, ImagesShowFillAmountTintsOutlinesAndOrder) {
    BuildScene();
    label->GetGameObject().SetActive(false);
    GameObject* canvas = GameObject::Create("Top");
    {
        ActivationBatch batch;
        canvas->AddComponent<Canvas>()->SetSortingOrder(5);
        // Half a horizontal bar filled from the left: 100..140 coloured, 140..180 not.
        Image* bar = AddRect(canvas, "Bar", {140, 350}, {80, 20})->GetGameObject().AddComponent<Image>();
        bar->SetType(ImageType::Filled);
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.5f);
        bar->SetColor({1, 0, 0, 1});
        // A white button tinted by its normal colour.
        Image* face = AddRect(canvas, "Button", {40, 350}, {40, 40})->GetGameObject().AddComponent<Image>();
        auto* button = face->GetGameObject().AddComponent<Button>();
        ColorBlock colours;
        colours.normalColor = {0, 1, 0, 1};
        button->SetColors(colours);
        // The higher canvas covers the image of the lower one.
        AddRect(canvas, "Cover", {35, 25}, {10, 10})->GetGameObject().AddComponent<Image>()->SetColor({1, 0, 0, 1});
    }
    // A highlight outline on the origin sprite.
    GameObject* sprite = World::Instance().Roots()[1];
    auto* outline = sprite->AddComponent<Outline>();
    outline->SetOutlineColor({1, 1, 1, 1});
    outline->SetOutlineWidth(6);

    SurfacePtr shot = Screenshot::Capture(0, 0);
    ASSERT_TRUE(shot);
    SDL_Surface* s = shot.get();
    EXPECT_EQ(ScreenPixel(s, 110, 350), Red);
    EXPECT_EQ(ScreenPixel(s, 170, 350), Background);
    EXPECT_EQ(ScreenPixel(s, 40, 350), Green);
    EXPECT_EQ(ScreenPixel(s, 35, 25), Red);
    EXPECT_EQ(ScreenPixel(s, 15, 25), Green);
    EXPECT_EQ(ScreenPixel(s, 123, 200), (Rgb{255, 255, 255})); // the outline ring
    EXPECT_EQ(ScreenPixel(s, 100, 200), Red);

    // Output of another size stretches the same frame.
    SurfacePtr half = Screenshot::Capture(100, 200);
    ASSERT_TRUE(half);
    EXPECT_EQ(PixelAt(half.get(), 50, 100), Red);
    EXPECT_EQ(PixelAt(half.get(), 7, 187), Green); // screen (14, 26), beside the cover
}

TEST_F(DesktopRender, WritesAReadablePngThatIsNotBlank) {
    BuildScene();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "pennfold-render-test.png";
    std::filesystem::remove(path);
    Result written = Screenshot::Write(path.string());
    ASSERT_TRUE(written.ok) << written.message;

    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 400);
    EXPECT_EQ(PixelAt(loaded.get(), 100, 199), Red);
    EXPECT_EQ(PixelAt(loaded.get(), 5, 5), Background);
    std::filesystem::remove(path);

    Result refused = Screenshot::Write("/nonexistent-folder/shot.png");
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("/nonexistent-folder/shot.png"), std::string::npos) << refused.message;
}

TEST_F(DesktopRender, WithoutAMainCameraTheFirstEnabledOneShowsTheBoard) {
    BuildScene();
    Camera::AllCameras().front()->SetIsMain(false);
    ASSERT_EQ(Camera::Main(), nullptr);
    SurfacePtr shot = Screenshot::Capture(0, 0);
    ASSERT_TRUE(shot);
    EXPECT_EQ(ScreenPixel(shot.get(), 100, 200), Red);
    EXPECT_EQ(ScreenPixel(shot.get(), 124, 200), Background);
}

TEST_F(DesktopRender, NoCameraAndNoCanvasStillDrawsAFrame) {
    SurfacePtr shot = Screenshot::Capture(20, 40);
    ASSERT_TRUE(shot);
    EXPECT_EQ(PixelAt(shot.get(), 10, 20), PixelAt(shot.get(), 0, 0));
}

} // namespace
} // namespace DesktopTest
