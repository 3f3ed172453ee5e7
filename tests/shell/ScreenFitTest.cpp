// Every screen stays whole at any window shape: portrait like the phones, short portrait and
// landscape windows, and a window resized while the screens are up.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ShellFixture.h"
#include "platform/core/Input.h"
#include "shell/screens/ScreenTemplates.h"

namespace ShellTest {
namespace {

using ScreenFit = ShellFixture;

// Calls visit for the object and every object below it, active or not.
void ForEachObject(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        ForEachObject(*object.Child(i), visit);
    }
}

TEST_F(ScreenFit, EveryScreenStaysWholeAtEveryWindowShape) {
    // Built at the reference size, then the window takes each shape in turn.
    std::vector<GameObject*> screens;
    for (int index = 0; index < GUIName::Count; ++index) {
        GameObject* root = GameObject::Create(ScreenTemplates::TemplateKey(index));
        ASSERT_NE(ScreenTemplates::Build(index, *root), nullptr);
        screens.push_back(root);
    }
    const int shapes[][2] = {{1080, 2340}, {1080, 1920}, {1080, 1440}, {600, 900},
                             {1000, 800},  {1600, 900},  {500, 1600}, {1080, 2340}};
    for (const auto& shape : shapes) {
        const float width = static_cast<float>(shape[0]);
        const float height = static_cast<float>(shape[1]);
        SCOPED_TRACE(testing::Message() << shape[0] << "x" << shape[1]);
        Screen::SetSize(shape[0], shape[1]);
        Canvas::ForceUpdateCanvases();
        for (GameObject* screen : screens) {
            ForEachObject(*screen, [&](GameObject& object) {
                auto* rect = object.GetComponent<RectTransform>();
                if (rect == nullptr) {
                    return;
                }
                for (const Vector3& corner : rect->GetWorldCorners()) {
                    const bool inside = corner.x >= -0.5f && corner.x <= width + 0.5f && corner.y >= -0.5f &&
                                        corner.y <= height + 0.5f;
                    EXPECT_TRUE(inside) << object.Path() << " reaches (" << corner.x << ", " << corner.y << ")";
                }
            });
        }
        // The in-level top bar stays at the top, where the player looks for the clock and pause.
        GameObject* topBar = screens[GUIName::UIGamePlayHandler]->Find("SafeArea/TopBar");
        ASSERT_NE(topBar, nullptr);
        EXPECT_GT(topBar->GetComponent<RectTransform>()->GetWorldCorners()[1].y, height * 0.95f);
    }
}

} // namespace
} // namespace ShellTest
