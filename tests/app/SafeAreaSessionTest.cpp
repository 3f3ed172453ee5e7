// The in-level top bar on a screen that reports notch insets, as `--safe-area T,B` sets them: the
// real game, played from home to the board.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "app/script/ScriptRunner.h"
#include "app/script/SessionScript.h"
#include "debug/DebugUI_SetActive.h"
#include "foundation/gui/GUIBase.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "tests/shell/app/GameManagerFixture.h"

using namespace Pennfold::App;

namespace {

class SafeAreaSession : public GameManagerTest::GameManagerFixture {
protected:
    void TearDown() override {
        Platform::Screen::SetSafeAreaInsets({});
        GameManagerFixture::TearDown();
    }

    // Plays from home to the board on a 1080 x 2340 screen with the given insets and gives the
    // top bar's corners (screen pixels, origin bottom left).
    std::array<Platform::Vector3, 4> TopBarOnTheBoard(Platform::SafeAreaInsets insets) {
        Platform::Screen::SetSize(1080, 2340);
        Platform::Screen::SetSafeAreaInsets(insets);
        Platform::HeadlessBackend backend;
        ScriptRunnerHooks hooks;
        hooks.stepFrame = [&backend] { return backend.Step(); };
        ScriptRunner runner(std::move(hooks));
        PennfoldGame::Options options;
        options.timeServiceSettings = TimeServiceSettings{};
        options.timeServiceSettings->address.clear();
        Start(std::move(options));
        auto script = SessionScript::Parse("wait-screen UIHome 20\ntap UIHome/BtnPlay\nwait-screen UIGamePlay 30\nwait 0.1\n");
        EXPECT_TRUE(script.ok) << script.message;
        ScriptOutcome outcome = runner.Run(script.value);
        EXPECT_TRUE(outcome.ok) << outcome.Describe();
        auto* screen = GUIManager::instance()->GetGUI<Velloc::GUI::GUIBase>(GUIName::UIGamePlayHandler);
        Platform::GameObject* bar = screen == nullptr ? nullptr : screen->GetGameObject().Find("SafeArea/TopBar");
        EXPECT_NE(bar, nullptr);
        // The debug tool's hide-the-interface switch still finds the bar inside the fitted area.
        EXPECT_TRUE(bar == nullptr || bar->GetComponent<Tovrik::DebugTool::DebugUI_SetActive>() != nullptr);
        return bar == nullptr ? std::array<Platform::Vector3, 4>{}
                              : bar->GetComponent<Platform::RectTransform>()->GetWorldCorners();
    }
};

// Corners: bottom left, top left, top right, bottom right.
TEST_F(SafeAreaSession, WithoutInsetsTheTopBarHangsFortyPixelsBelowTheTop) {
    auto corners = TopBarOnTheBoard({});
    EXPECT_NEAR(corners[1].y, 2300, 0.01f);
    EXPECT_NEAR(corners[0].y, 2100, 0.01f);
}

// 120 pixels at the top and 60 at the bottom: the fitted area's top comes down by a quarter of
// the 180 the safe area lacks, and the bar with it, keeping its size.
TEST_F(SafeAreaSession, InsetsMoveTheTopBarDownByTheFittedInset) {
    auto corners = TopBarOnTheBoard({120, 60, 2340});
    EXPECT_NEAR(corners[1].y, 2300 - 45, 0.01f);
    EXPECT_NEAR(corners[0].y, 2100 - 45, 0.01f);
    EXPECT_NEAR(corners[0].x, 20, 0.01f);
    EXPECT_NEAR(corners[2].x, 1060, 0.01f);
}

} // namespace
