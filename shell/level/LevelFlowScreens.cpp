/*
 * Turns the level flow's requests into calls on the screen manager, which is looked up afresh for
 * each request that needs it. ShowGamePlay keeps a reference to the in-level screen, and the spike
 * banner, warning and help button calls go through that reference instead of the manager, so they
 * do nothing until ShowGamePlay has run. The win screen and the revive popup get their values and
 * callbacks in a data object handed over at show time.
 */
#include "shell/level/LevelFlowScreens.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/app/GameManager.h"
#include "shell/screens/UIGameWin.h"
#include "shell/screens/UILoading.h"
#include "shell/screens/UIPopupRevive.h"

void LevelFlowScreens::TakeLoading(std::function<float()> getProgress) {
    GUIManager* manager = GUIManager::instance();
    if (manager == nullptr) {
        return;
    }
    UILoading* loading = manager->GetGUI<UILoading>(GUIName::UILoadingHandler);
    // A loading screen the manager already has is reused and only gets a new progress source;
    // otherwise one is shown and then fetched by a second lookup.
    if (loading == nullptr) {
        manager->ShowGUI(GUIName::UILoadingHandler, {std::make_shared<UILoading::Data>()});
        loading = manager->GetGUI<UILoading>(GUIName::UILoadingHandler);
    }
    // Still null if the show gave no screen; getProgress is then dropped.
    if (loading != nullptr) {
        loading->SetFuncGetProgress(std::move(getProgress));
    }
}

void LevelFlowScreens::HideLoading() {
    if (GUIManager* manager = GUIManager::instance()) {
        manager->HideGUI(GUIName::UILoadingHandler);
    }
}

void LevelFlowScreens::ShowGamePlay() {
    GUIManager* manager = GUIManager::instance();
    if (manager == nullptr) {
        return;
    }
    manager->ShowGUI(GUIName::UIGamePlayHandler);
    _uiGamePlay = Platform::Ref<UIGamePlay>(manager->GetGUI<UIGamePlay>(GUIName::UIGamePlayHandler));
}

void LevelFlowScreens::ShowDifficultySpike(float seconds) {
    if (UIGamePlay* screen = _uiGamePlay.Get()) {
        screen->DoShowDifficultySpike(seconds);
    }
}

void LevelFlowScreens::SetActiveWarning(bool value) {
    if (UIGamePlay* screen = _uiGamePlay.Get()) {
        screen->SetActive_Warning(value);
    }
}

void LevelFlowScreens::SetHelpButtonsActive(bool undo, bool freeze, bool ufo) {
    UIGamePlay* screen = _uiGamePlay.Get();
    if (screen == nullptr) {
        return;
    }
    // Each button is tested on its own, so a missing one does not keep the other two from being
    // switched.
    auto setActive = [](Platform::RectTransform* button, bool value) {
        if (button != nullptr) {
            button->GetGameObject().SetActive(value);
        }
    };
    setActive(screen->helpUndo(), undo);
    setActive(screen->helpFreeze(), freeze);
    setActive(screen->helpUFO(), ufo);
}

void LevelFlowScreens::ShowLevelNotLoaded(int levelNumber) {
    GUIManager* manager = GUIManager::instance();
    if (manager == nullptr) {
        return;
    }
    manager->ShowPopupDialog1Button(
        "LEVEL NOT LOADED", "Level " + std::to_string(levelNumber) + " could not be loaded. Please try again later.",
        [] {
            // Looked up when the button is pressed, not when the dialog opens, so the callback
            // holds no pointer that could go stale in between.
            if (GameManager* game = GameManager::instance()) {
                game->DoGoHome().Forget("GameManager.DoGoHome");
            }
        },
        "HOME");
}

void LevelFlowScreens::HideAll() {
    if (GUIManager* manager = GUIManager::instance()) {
        manager->HideAllGUI();
    }
}

void LevelFlowScreens::ShowGameWin(int stars, std::function<void()> onBtnContinueClicked) {
    if (GUIManager* manager = GUIManager::instance()) {
        manager->ShowGUI(GUIName::UIGameWinHandler,
                         {std::make_shared<UIGameWin::Data>(stars, std::move(onBtnContinueClicked))});
    }
}

void LevelFlowScreens::ShowPopupRevive(LoseReason loseReason, std::function<void()> onReviveSucceed,
                                       std::function<void()> onBtnReplayClicked) {
    if (GUIManager* manager = GUIManager::instance()) {
        manager->ShowGUI(GUIName::UIPopupReviveHandler,
                         {std::make_shared<UIPopupRevive::Data>(loseReason, std::move(onReviveSucceed),
                                                                std::move(onBtnReplayClicked))});
    }
}
