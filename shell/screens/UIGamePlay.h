#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "platform/core/CancellationToken.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIParticles.h"

// The in-level screen over the board: the level and clock widgets, the pause button, the three
// help buttons, the difficulty banner of a level's second map and the no-move warning. It takes
// no parameter record and stays up under the pause, revive and get-help popups.
class UIGamePlay : public Velloc::GUI::GUIBase {
public:
    using GameControllerRuntimeData = Pennfold::Gameplay::GameControllerRuntimeData;
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;

    // The objects of the screen's layout, set by its template.
    struct Elements {
        Platform::RectTransform* helpUndo = nullptr;
        Platform::RectTransform* helpUFO = nullptr;
        Platform::RectTransform* helpFreeze = nullptr;
        Platform::GameObject* difficultyGO = nullptr;
        Platform::GameObject* warningGO = nullptr;
        std::vector<Platform::UIParticles*> uiParticles;
        Platform::Button* btnPause = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> value) {
        _gameControllerRuntimeData = std::move(value);
    }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }

    // The help buttons' rectangles: gameplay shows or hides them, the help tutorials point at
    // them and copy them.
    Platform::RectTransform* helpUndo() const { return _helpUndo.Get(); }
    Platform::RectTransform* helpUFO() const { return _helpUFO.Get(); }
    Platform::RectTransform* helpFreeze() const { return _helpFreeze.Get(); }
    Platform::GameObject* difficultyGO() const { return _difficultyGO.Get(); }
    Platform::GameObject* warningGO() const { return _warningGO.Get(); }
    // True while a banner hide is waiting.
    bool HasPendingBannerHide() const { return _ctsUIGamePlay.has_value(); }

    // Hides the banner, then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Drops a pending banner hide, then hides.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    // Shows the difficulty banner for duration seconds of game time; a second call restarts the
    // wait, so the banner stays up for duration after the last call.
    void DoShowDifficultySpike(float duration);
    // Shows or hides the no-move warning; showing it restarts its particle effects. Nothing
    // happens when the warning already is as asked.
    void SetActive_Warning(bool value);
    // Waits delaySeconds of game time (in whole milliseconds), then runs onDelayDone; a cancelled
    // wait ends without running it.
    static Platform::Task<void> DelayDo(Platform::CancellationToken cancelToken, float delaySeconds,
                                        std::function<void()> onDelayDone);

    // Opens the pause screen over this one and pauses the running level.
    void OnBtnPauseClicked();

    void Awake() override;
    void OnDestroy() override;

private:
    void CancelPendingBannerHide();

    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    Platform::Ref<Platform::RectTransform> _helpUndo;
    Platform::Ref<Platform::RectTransform> _helpUFO;
    Platform::Ref<Platform::RectTransform> _helpFreeze;
    Platform::Ref<Platform::GameObject> _difficultyGO;
    Platform::Ref<Platform::GameObject> _warningGO;
    std::vector<Platform::Ref<Platform::UIParticles>> _uiParticles;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::optional<Platform::CancellationTokenSource> _ctsUIGamePlay;
    Platform::Ref<Platform::Button> _btnPause;
};
