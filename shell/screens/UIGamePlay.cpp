/*
 * Drives the in-level screen's timed difficulty banner, its warning and its pause button. The
 * banner's hide waits on a token from _ctsUIGamePlay; a newer banner, Hide and OnDestroy each
 * cancel that wait through CancelPendingBannerHide.
 */
#include "shell/screens/UIGamePlay.h"

#include <cmath>

#include "gameplay/rules/GameplayController.h"
#include "platform/core/Tasks.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/screens/ScreenSounds.h"

using Velloc::GUI::GUIParameter;

void UIGamePlay::SetElements(const Elements& elements) {
    _helpUndo = elements.helpUndo;
    _helpUFO = elements.helpUFO;
    _helpFreeze = elements.helpFreeze;
    _difficultyGO = elements.difficultyGO;
    _warningGO = elements.warningGO;
    _uiParticles.clear();
    for (Platform::UIParticles* particles : elements.uiParticles) {
        _uiParticles.emplace_back(particles);
    }
    _btnPause = elements.btnPause;
}

void UIGamePlay::Awake() {
    BindButton(_btnPause.Get(), [this] { OnBtnPauseClicked(); });
}

void UIGamePlay::OnDestroy() {
    CancelPendingBannerHide();
}

bool UIGamePlay::Show(const GUIParameter& parameter) {
    // Hide cancels the timed hide and can leave the banner switched on, so each showing starts by
    // turning it off.
    if (_difficultyGO) {
        _difficultyGO->SetActive(false);
    }
    return GUIBase::Show(parameter);
}

void UIGamePlay::Hide(const GUIParameter& parameter) {
    CancelPendingBannerHide();
    GUIBase::Hide(parameter);
}

void UIGamePlay::CancelPendingBannerHide() {
    // The source is cleared after disposal, so a second call, such as OnDestroy following Hide,
    // does nothing.
    if (_ctsUIGamePlay) {
        _ctsUIGamePlay->Cancel();
        _ctsUIGamePlay->Dispose();
        _ctsUIGamePlay.reset();
    }
}

void UIGamePlay::DoShowDifficultySpike(float duration) {
    if (_difficultyGO) {
        _difficultyGO->SetActive(true);
    }
    // The old wait has to go first or it would cut the new banner short: with calls at 0 s and 2 s
    // for 3 s each, the first would hide it at 3 s instead of 5 s.
    CancelPendingBannerHide();
    _ctsUIGamePlay.emplace();
    // The banner is held by handle: the wait may end after the screen object is gone.
    Platform::Ref<Platform::GameObject> banner = _difficultyGO;
    DelayDo(_ctsUIGamePlay->Token(), duration, [banner] {
        if (banner) {
            banner->SetActive(false);
        }
    }).Forget("[UIGamePlay] DoShowDifficultySpike");
}

Platform::Task<void> UIGamePlay::DelayDo(Platform::CancellationToken cancelToken, float delaySeconds,
                                         std::function<void()> onDelayDone) {
    // Whole milliseconds, the fraction dropped.
    double milliseconds = std::trunc(static_cast<double>(delaySeconds) * 1000.0);
    // For example, 1.2345 s becomes 1234 ms, a wait of 1.234 s.
    co_await Platform::Tasks::Delay(milliseconds / 1000.0, cancelToken);
    if (onDelayDone) {
        onDelayDone();
    }
}

void UIGamePlay::SetActive_Warning(bool value) {
    if (!_warningGO || _warningGO->ActiveInHierarchy() == value) {
        return;
    }
    _warningGO->SetActive(value);
    if (value) {
        for (const Platform::Ref<Platform::UIParticles>& particles : _uiParticles) {
            if (particles) {
                particles->Restart();
            }
        }
    }
}

void UIGamePlay::OnBtnPauseClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    // The two halves are independent: without a GUI manager the level is still paused, and without
    // a running controller the pause screen still opens.
    if (GUIManager* manager = GUIManager::instance()) {
        manager->ShowGUI(GUIName::UIPauseHandler, GUIParameter{});
    }
    if (_gameControllerRuntimeData) {
        if (auto* controller = _gameControllerRuntimeData->curGameController()) {
            controller->DoPause();
        }
    }
}
