/*
 * Fills the win screen with stars and the time taken, plays the win sound and offers the tutorial
 * its cue, all before the base class shows the screen. The record supplies the stars and the
 * continue callback, while the time comes from the game's runtime data. Hide drops the record, so
 * the continue handler hides last.
 */
#include "shell/screens/UIGameWin.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"
#include "foundation/log/LogV2.h"
#include "platform/core/GameObject.h"
#include "shell/screens/ScreenSounds.h"

using Velloc::GUI::GUIParameter;

void UIGameWin::SetElements(const Elements& elements) {
    _tmpDescription = elements.tmpDescription;
    _imgStars.clear();
    for (Platform::Image* star : elements.imgStars) {
        _imgStars.emplace_back(star);
    }
    _btnContinue = elements.btnContinue;
}

void UIGameWin::Awake() {
    if (_btnContinue) {
        BindButton(_btnContinue->GetGameObject().GetComponent<Platform::Button>(), [this] { OnBtnContinueClicked(); });
    }
}

std::string UIGameWin::DescriptionFor(float consumedSeconds) {
    // More time added than used (a revive's bonus) would read as a negative time: none was taken.
    double used = std::isfinite(consumedSeconds) ? std::max(0.0, static_cast<double>(consumedSeconds)) : 0.0;
    // So 2.5 gives 2 and 3.5 gives 4. The plural starts at 2.
    long long n = std::llrint(std::nearbyint(used)); // the default rounding mode: halves to even
    return "It took " + std::to_string(n) + " " + (n > 1 ? "seconds" : "second") + " to completed";
}

bool UIGameWin::Show(const GUIParameter& parameter) {
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    // Without a record the stars stay as the layout or the last showing left them; the sound, text
    // and tutorial still run.
    if (_data) {
        SetStars(_data->stars());
    }
    if (_audioRuntimeData) {
        using namespace Tovrik::AudioManager;
        _audioRuntimeData->PlaySFX(AudioChannels::Channel_General, AudioIDs::GAMEPLAY_GENERAL_Win);
    }
    if (_tmpDescription) {
        float used = _gameControllerRuntimeData ? _gameControllerRuntimeData->consumedGameTime() : 0.0f;
        _tmpDescription->SetText(DescriptionFor(used));
        LogV2::General::Log("[" + GetGameObject().Name() + "]Show|_tmpDescription.text:" + _tmpDescription->GetText());
    }
    if (_tutorialRuntimeData) {
        if (auto* tutorialManager = _tutorialRuntimeData->tutorialManager()) {
            tutorialManager->DoTutorial_UIGameWin();
        }
    }
    return GUIBase::Show(parameter);
}

void UIGameWin::Hide(const GUIParameter& parameter) {
    GUIBase::Hide(parameter);
    _data.reset();
}

void UIGameWin::SetStars(int starsInput) {
    // At least one star is lit and at most three: 0 gives 1 and 5 gives 3. With 2, the images at
    // indexes 0 and 1 are on and the rest off.
    int lit = std::max(1, std::min(starsInput, 3));
    for (std::size_t i = 0; i < _imgStars.size(); ++i) {
        if (_imgStars[i]) {
            _imgStars[i]->GetGameObject().SetActive(static_cast<int>(i) < lit);
        }
    }
}

void UIGameWin::OnBtnContinueClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    // Held by value: the callback may open this screen again with another record.
    std::shared_ptr<Data> data = _data;
    if (data && data->onBtnContinueClicked()) {
        data->onBtnContinueClicked()();
    }
    // The event fires after the record's callback, and also when there is no record.
    if (!OnButtonContinueClicked.Empty()) {
        OnButtonContinueClicked.Invoke();
    }
    Hide(GUIParameter{});
}
