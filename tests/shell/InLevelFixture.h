#pragma once

#include <memory>
#include <string>

#include "ShellFixture.h"
#include "foundation/gui/GUIEnums.h"
#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/motion/AnimationCurve.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "shell/screens/ScreenTemplates.h"

namespace ShellTest {

// The screen manager with the in-level screens wired to assets of the test's own, and a
// registered gameplay controller on that state (its guarded setters then accept it).
class InLevelFixture : public ShellFixture {
protected:
    using GameplayController = Pennfold::Gameplay::GameplayController;
    using GameControllerRuntimeData = Pennfold::Gameplay::GameControllerRuntimeData;

    void SetUp() override {
        ShellFixture::SetUp();
        state = std::make_shared<GameControllerRuntimeData>();
        tutorials = std::make_shared<Pennfold::ModuleTutorial::TutorialRuntimeData>();
        analytics = std::make_shared<Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData>();
        // The templates are built on a screen's first show, so registering them again here
        // gives every screen this test's assets.
        ScreenTemplates::RegisterAll(Context());
        GameObject* controllerObject = GameObject::Create("GameplayController");
        controller = controllerObject->AddComponent<GameplayController>();
        controller->SetGameControllerRuntimeData(state);
        controller->RegisterController();
    }

    // Extended by fixtures that add the help and coin assets.
    virtual ScreenTemplateContext Context() {
        ScreenTemplateContext context;
        context.gameControllerRuntimeData = state;
        context.tutorialRuntimeData = tutorials;
        context.analyticHelperRuntimeData = analytics;
        return context;
    }

    Velloc::GUI::GUIStatus Status(int index) { return manager->HandlerAt(index)->status(); }
    template <class Screen> GameObject& Part(int index, const std::string& path) {
        GameObject* found = manager->GetGUI<Screen>(index)->GetGameObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class Screen> std::string TextOf(int index, const std::string& path) {
        return Part<Screen>(index, path).template GetComponent<Text>()->GetText();
    }
    template <class Screen> void TapOn(int index, const std::string& path, int taps = 1) {
        Tap(CentreOf(Part<Screen>(index, path)), taps);
    }

    // Gives the screen a short scripted hide, so it stays up (and hit-testable) while it hides.
    void UseHideTransition(int index) {
        auto* handler = manager->HandlerAt(index);
        handler->SetGuiAnimType(Velloc::GUI::GUIAnimationType::Scripting);
        handler->SetHideAnim(Velloc::GUI::GUIAnimShowHide::Zoom, AnimationCurve::Linear(0, 1, 0.1f, 0));
    }
    // Two presses of the button: two clicks in a row, then a tap on it in the next frame (which
    // lands on the screen while a hide transition is still running).
    void PressTwice(GameObject& buttonObject) {
        Button* button = buttonObject.GetComponent<Button>();
        ASSERT_NE(button, nullptr);
        Vector2 at = CentreOf(buttonObject);
        button->Click();
        button->Click();
        Tap(at);
    }

    std::shared_ptr<GameControllerRuntimeData> state;
    std::shared_ptr<Pennfold::ModuleTutorial::TutorialRuntimeData> tutorials;
    std::shared_ptr<Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData> analytics;
    GameplayController* controller = nullptr;
};

} // namespace ShellTest
