#pragma once

#include <functional>

#include "gameplay/state/GameController_State.h"

namespace Pennfold::Gameplay {

// What the level flow needs of the screens. Gameplay sits below the screens, so the shell hands
// the controller an implementation over its screen manager; every call is safe while a screen is
// not made or not shown.
class ILevelFlowScreens {
public:
    virtual ~ILevelFlowScreens() = default;

    // Takes the loading screen, showing it with an empty record when it is not made yet, and
    // points its progress function at getProgress (which may outlive the caller).
    virtual void TakeLoading(std::function<float()> getProgress) = 0;
    virtual void HideLoading() = 0;

    // Shows the in-level screen (no parameters) and takes it.
    virtual void ShowGamePlay() = 0;
    // True while the in-level screen taken last is still made.
    virtual bool HasGamePlay() const = 0;
    virtual void ShowDifficultySpike(float seconds) = 0;
    virtual void SetActiveWarning(bool value) = 0;
    virtual void SetHelpButtonsActive(bool undo, bool freeze, bool ufo) = 0;

    // Tells the player that a map of the level cannot be played (the level could not be loaded)
    // and takes them home when they close the message.
    virtual void ShowLevelNotLoaded(int levelNumber) = 0;

    virtual void HideAll() = 0;
    virtual void ShowGameWin(int stars, std::function<void()> onBtnContinueClicked) = 0;
    virtual void ShowPopupRevive(GameController_LoseReason loseReason, std::function<void()> onReviveSucceed,
                                 std::function<void()> onBtnReplayClicked) = 0;
};

} // namespace Pennfold::Gameplay
