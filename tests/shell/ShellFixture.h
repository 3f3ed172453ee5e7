#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/ScreenTable.h"
#include "tests/support/InterfaceTestSupport.h"

namespace ShellTest {

using namespace Platform;

inline constexpr double Frame = 0.02;

// A clean world on a 1080x2340 screen with the game's screen manager, and a stand-in for the
// board's tap handling that runs after the interface and records the pointer downs reaching it.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        manager = ScreenTable::CreateManager();
        _board.Start();
    }
    void TearDown() override {
        _board.Stop();
        Clean();
        ScreenTemplates::UnregisterAll();
    }
    static void Clean() { InterfaceTestSupport::ResetWorldAndScreen(); }

    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            FrameLoop::Step(Frame);
        }
    }
    // The screen point at the centre of a laid-out rectangle.
    static Vector2 CentreOf(GameObject& object) {
        Canvas::ForceUpdateCanvases();
        std::array<Vector3, 4> corners = object.GetComponent<RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    // Presses and releases at the point, taps times, all within one frame.
    static void Tap(Vector2 at, int taps = 1) {
        for (int i = 0; i < taps; ++i) {
            Input::PushPointer(PointerPhase::Down, at);
            Input::PushPointer(PointerPhase::Up, at);
        }
        FrameLoop::Step(Frame);
    }

    // Every captured line with its level, for failure messages and exact expectations.
    static std::string Dump(const LogCapture& log) {
        std::string text;
        for (const LogCapture::Line& line : log.Lines()) {
            text += (line.level == LogLevel::Error     ? "E "
                     : line.level == LogLevel::Warning ? "W "
                                                       : "I ") +
                    line.text + "\n";
        }
        return text;
    }
    static int Problems(const LogCapture& log) {
        int count = 0;
        for (const LogCapture::Line& line : log.Lines()) {
            count += line.level != LogLevel::Info ? 1 : 0;
        }
        return count;
    }

    GUIManager* manager = nullptr;

private:
    InterfaceTestSupport::BoardDownRecorder _board;

protected:
    std::vector<Vector2>& boardDowns = _board.downs;
};

} // namespace ShellTest
