#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The win screen of a map: one to three stars, the time the map took and the continue button.
class UIGameWin : public Velloc::GUI::GUIBase {
public:
    using GameControllerRuntimeData = Pennfold::Gameplay::GameControllerRuntimeData;
    using TutorialRuntimeData = Pennfold::ModuleTutorial::TutorialRuntimeData;
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;

    class Data {
    public:
        Data(int stars, std::function<void()> onBtnContinueClicked)
            : _stars(stars), _onBtnContinueClicked(std::move(onBtnContinueClicked)) {}

        int stars() const { return _stars; }
        const std::function<void()>& onBtnContinueClicked() const { return _onBtnContinueClicked; }

    private:
        int _stars;
        std::function<void()> _onBtnContinueClicked;
    };

    // The objects of the screen's layout, set by its template.
    struct Elements {
        Platform::Text* tmpDescription = nullptr;
        std::vector<Platform::Image*> imgStars;
        Platform::Image* btnContinue = nullptr; // the image of the continue button
    };
    void SetElements(const Elements& elements);
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> value) {
        _gameControllerRuntimeData = std::move(value);
    }
    void SetTutorialRuntimeData(std::shared_ptr<TutorialRuntimeData> value) { _tutorialRuntimeData = std::move(value); }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }

    // The continue button's image, read by the win-screen tutorial.
    Platform::Image* btnContinue() const { return _btnContinue.Get(); }
    // Raised by the continue button, for the win-screen tutorial.
    Platform::Event<> OnButtonContinueClicked;

    // The description text for seconds used: "It took {n} second(s) to completed", n rounded
    // half to even and never below 0 (a map given more time than it used took no time).
    static std::string DescriptionFor(float consumedSeconds);

    // Takes the record (lighting its stars), plays the win sound, writes the time text, asks for
    // the win-screen tutorial, then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Hides, then forgets the record.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    // Lights the first k stars, k being starsInput kept within 1..3.
    void SetStars(int starsInput);
    void OnBtnContinueClicked();

    const std::shared_ptr<Data>& data() const { return _data; }

    void Awake() override;

private:
    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    std::shared_ptr<TutorialRuntimeData> _tutorialRuntimeData;
    Platform::Ref<Platform::Text> _tmpDescription;
    std::vector<Platform::Ref<Platform::Image>> _imgStars;
    Platform::Ref<Platform::Image> _btnContinue;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
};
