#pragma once

#include <memory>
#include <utility>

#include "audio/AudioChannelController_Base.h"
#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

// The home screen: Play, Settings and Shop, with the two layers of home music on the general
// channel while it is up. It takes no parameter record. Settings and Shop open above it (it stays
// shown); Play hides every screen and loads the gameplay scene.
class UIHome : public Velloc::GUI::GUIBase {
public:
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;

    // The objects of the screen's layout, set by its template.
    struct Elements {
        Platform::Button* btnPlay = nullptr;
        Platform::Button* btnSettings = nullptr;
        Platform::Button* btnShop = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }

    static constexpr float MusicStartVolume = 0;
    static constexpr float MusicFadeInSeconds = 1;
    static constexpr float MusicFadeOutSeconds = 0.5f;

    // Starts both music layers together (looped from their start, each fading in from silence
    // over 1 s), then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Fades all music of the general channel out over 0.5 s and stops it, then hides.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;
    // Once shown, asks for the banner (none while advertisements are removed).
    void OnEndShowing() override;

    // Each plays the tap sound first.
    void OnBtnPlayClicked();
    void OnBtnSettingsClicked();
    void OnBtnOpenShopClicked();

    void Awake() override;

private:
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    // The general channel, found when the screen shows.
    Platform::Ref<Tovrik::AudioManager::AudioChannelController_Base> _audioChannelGeneral;
    Platform::Ref<Platform::Button> _btnPlay;
    Platform::Ref<Platform::Button> _btnSettings;
    Platform::Ref<Platform::Button> _btnShop;
};
