#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/InterfaceTestSupport.h"

namespace UITest {

using namespace Platform;

inline constexpr double Frame = 1.0 / 60;

// A clean world on a 1080x2340 screen, with a stand-in for the board's tap handling that runs
// after the interface in the input phase and records the pointer downs that reach it.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        _board.Start();
    }
    void TearDown() override {
        _board.Stop();
        Clean();
    }
    static void Clean() { InterfaceTestSupport::ResetWorldAndScreen(); }

    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, float match = 0) {
        GameObject* object = GameObject::Create(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        object->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(match);
        return canvas;
    }
    // A rectangle with centre anchors and pivot at anchored position pos.
    static RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(pos);
        return rect;
    }
    static Image* MakeImage(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        RectTransform* rect = MakeRect(name, parent, pos, size);
        return rect->GetGameObject().AddComponent<Image>();
    }
    // A button counting its clicks in clicks[name].
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        Image* image = MakeImage(name, parent, pos, size);
        auto* button = image->GetGameObject().AddComponent<Button>();
        button->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    static void Tap(Vector2 at) {
        Input::PushPointer(PointerPhase::Down, at);
        Input::PushPointer(PointerPhase::Up, at);
        FrameLoop::Step(Frame);
    }

    // On the reference screen with scale 1, canvas point (x, y) is screen pixel (540 + x, 1170 + y).
    static Vector2 ScreenOf(Vector2 canvasPoint) { return {540 + canvasPoint.x, 1170 + canvasPoint.y}; }

    std::vector<std::string> clicks;

private:
    InterfaceTestSupport::BoardDownRecorder _board;

protected:
    std::vector<Vector2>& boardDowns = _board.downs;
};

} // namespace UITest
