/*
 * Tests the desktop backend in two parts: the size calculation, which needs no display, and a run
 * in a real window. The window test opens the backend, builds the shared scene, pushes SDL events
 * into the queue before a step, and checks what reaches Input and what a screenshot shows.
 */
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/backend/desktop/DesktopBackend.h"
#include "platform/backend/desktop/Screenshot.h"
#include "platform/core/Application.h"
#include "tests/platform/backend/DesktopTestScene.h"

namespace DesktopTest {
namespace {

TEST(DesktopFit, TheReferenceSizeShrinksToFitAndNeverGrows) {
    int w = 0, h = 0;
    DesktopBackend::FitReference(4000, 5000, w, h);
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 2340);
    DesktopBackend::FitReference(1000, 1170, w, h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 1170);
    DesktopBackend::FitReference(270, 3000, w, h);
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 585);
}

// The window itself: run by ctest under xvfb-run (PENNFOLD_DISPLAY_TEST set), skipped elsewhere.
class DesktopWindow : public SceneFixture {
protected:
    void SetUp() override {
        if (std::getenv("PENNFOLD_DISPLAY_TEST") == nullptr) {
            // Skipping leaves SetUp at once and the test body does not run, but TearDown still
            // does, so it must work without a scene.
            GTEST_SKIP() << "runs under xvfb-run only (ctest platform_backend_window)";
        }
        SceneFixture::SetUp();
        Application::Reset();
    }
    void TearDown() override {
        Application::Reset();
        SceneFixture::TearDown();
    }
};

TEST_F(DesktopWindow, RunsTheFrameLoopDrawsTheSceneAndTakesInput) {
    DesktopBackend backend;
    // The fixture set the screen to 200x400, so the size checked below comes from opening the
    // window.
    ASSERT_EQ(backend.Open(100, 200), DesktopOpenResult::Opened) << backend.Error();
    // The screen follows the window.
    EXPECT_EQ(Screen::Width(), 100);
    EXPECT_EQ(Screen::Height(), 200);
    BuildScene();

    std::vector<Vector2> downs;
    int handler = FrameLoop::AddHandler(FramePhase::Input, [&] {
        for (const PointerEvent& e : Input::PointerEvents()) {
            if (e.phase == PointerPhase::Down) {
                downs.push_back(e.position);
            }
        }
    });
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(backend.Step());
    }
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 150;
    SDL_PushEvent(&press);
    ASSERT_TRUE(backend.Step());
    // The handler holds a reference to the local list and must be gone before that list is.
    FrameLoop::RemoveHandler(handler);
    ASSERT_EQ(downs.size(), 1u);
    // SDL counts y from the top and the screen from the bottom: 200 - 150 = 50.
    EXPECT_EQ(downs[0], (Vector2{10, 50}));
    EXPECT_EQ(backend.FramesRun(), 4);

    const std::filesystem::path path = std::filesystem::temp_directory_path() / "pennfold-window-test.png";
    Result written = Screenshot::Write(path.string());
    ASSERT_TRUE(written.ok) << written.message;
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    // With 200 px for 10 world units a unit is 20 px, so the red square at the origin covers about
    // 40..60 by 90..110 here.
    EXPECT_EQ(loaded->w, 100);
    // The board camera's sprite in the middle, the clear colour in a corner: not blank.
    EXPECT_EQ(PixelAt(loaded.get(), 50, 100), Red);
    EXPECT_EQ(PixelAt(loaded.get(), 1, 1), Background);
    std::filesystem::remove(path);

    // Closing the window ends the run.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(backend.Step());
    EXPECT_EQ(backend.FramesRun(), 4);
    backend.Shutdown();
}

} // namespace
} // namespace DesktopTest
