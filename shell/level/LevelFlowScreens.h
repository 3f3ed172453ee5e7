#pragma once

#include <functional>

#include "gameplay/rules/ILevelFlowScreens.h"
#include "platform/core/Object.h"
#include "shell/screens/UIGamePlay.h"

// The level flow's screens over the game's screen manager: the loading screen, the in-level
// screen (taken at each show), the win screen, the revive popup and the popup dialog for a level
// that cannot be played. Every call does nothing while there is no screen manager.
class LevelFlowScreens : public Pennfold::Gameplay::ILevelFlowScreens {
public:
    using LoseReason = Pennfold::Gameplay::GameController_LoseReason;

    void TakeLoading(std::function<float()> getProgress) override;
    void HideLoading() override;

    void ShowGamePlay() override;
    bool HasGamePlay() const override { return _uiGamePlay != nullptr; }
    void ShowDifficultySpike(float seconds) override;
    void SetActiveWarning(bool value) override;
    void SetHelpButtonsActive(bool undo, bool freeze, bool ufo) override;

    // The popup dialog with a plain message; its button takes the player home.
    void ShowLevelNotLoaded(int levelNumber) override;

    void HideAll() override;
    void ShowGameWin(int stars, std::function<void()> onBtnContinueClicked) override;
    void ShowPopupRevive(LoseReason loseReason, std::function<void()> onReviveSucceed,
                         std::function<void()> onBtnReplayClicked) override;

    UIGamePlay* uiGamePlay() const { return _uiGamePlay.Get(); }

private:
    Platform::Ref<UIGamePlay> _uiGamePlay;
};
