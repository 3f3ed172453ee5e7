/*
 * Loads screenshots from the folder an environment variable names and judges them by sampled
 * pixels, without reference pictures. FlatShare finds frames that are almost one colour, and
 * DifferingShare tells whether two screens really differ. The home and board pictures are
 * required; the win picture is checked when it exists.
 */
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/desktop/SdlHandles.h"
#include "tests/platform/backend/DesktopTestScene.h"

namespace DesktopTest {
namespace {

// The screenshots a scripted session wrote, checked after the game ran (ctest
// platform_backend_windowed_session sets PENNFOLD_SESSION_SHOTS to their folder; skipped elsewhere).
class SessionScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        const char* folder = std::getenv("PENNFOLD_SESSION_SHOTS");
        if (folder == nullptr) {
            // Skipping in SetUp also keeps the test body from running, so _folder is set whenever
            // a body uses it.
            GTEST_SKIP() << "checks a session's screenshots (ctest platform_backend_windowed_session)";
        }
        _folder = folder;
    }

    SurfacePtr Load(const std::string& name) const {
        const std::string path = (_folder / name).string();
        SurfacePtr loaded(IMG_Load(path.c_str()));
        // An ASSERT cannot be used in a function that returns a value, so a failed load is noted
        // here and the null surface is left for the caller to stop on.
        EXPECT_TRUE(loaded) << path << ": " << IMG_GetError();
        return loaded;
    }

    // The share of pixels of the most common colour.
    static double FlatShare(SDL_Surface* shot) {
        std::map<int, long> counts;
        // Every second row and column is enough for a share and reads about a quarter of the
        // pixels.
        for (int y = 0; y < shot->h; y += 2) {
            for (int x = 0; x < shot->w; x += 2) {
                const Rgb c = PixelAt(shot, x, y);
                // Packs the channels into one map key: 255, 128, 0 becomes 0xFF8000.
                ++counts[(c.r << 16) | (c.g << 8) | c.b];
            }
        }
        long most = 0, total = 0;
        for (const auto& [colour, count] : counts) {
            most = std::max(most, count);
            total += count;
        }
        // A picture without pixels counts as fully flat, so it fails the blank check.
        return total > 0 ? static_cast<double>(most) / static_cast<double>(total) : 1.0;
    }

    static double DifferingShare(SDL_Surface* a, SDL_Surface* b) {
        long differing = 0, total = 0;
        for (int y = 0; y < std::min(a->h, b->h); y += 2) {
            for (int x = 0; x < std::min(a->w, b->w); x += 2) {
                const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
                // The three channel differences are summed, so small shifts in shade do not count:
                // 10 + 10 + 10 is still the same, 11 + 10 + 10 differs.
                differing += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
                ++total;
            }
        }
        return total > 0 ? static_cast<double>(differing) / static_cast<double>(total) : 0.0;
    }

    std::filesystem::path _folder;
};

TEST_F(SessionScreenshots, AreFramesWithContentAndTheBoardIsNotTheHomeScreen) {
    std::vector<std::string> names{"home.png", "board.png"};
    if (std::filesystem::exists(_folder / "win.png")) {
        names.push_back("win.png");
    }
    std::map<std::string, SurfacePtr> shots;
    for (const std::string& name : names) {
        SurfacePtr shot = Load(name);
        ASSERT_TRUE(shot);
        EXPECT_GE(shot->w, 100) << name;
        EXPECT_GT(shot->h, shot->w) << name << " is not portrait";
        // Not one flat colour: a blank or undrawn frame is almost all background.
        EXPECT_LT(FlatShare(shot.get()), 0.97) << name << " is nearly blank";
        // The map takes over the surface and leaves shot empty, so the checks on it come first.
        shots[name] = std::move(shot);
    }
    EXPECT_GT(DifferingShare(shots["home.png"].get(), shots["board.png"].get()), 0.2)
        << "the board looks like the home screen";
    // Asked with count because operator[] would add a null surface for a missing name.
    if (shots.count("win.png") != 0) {
        EXPECT_GT(DifferingShare(shots["board.png"].get(), shots["win.png"].get()), 0.05)
            << "the win screen looks like the board";
    }
}

} // namespace
} // namespace DesktopTest
