#pragma once

#include <memory>
#include <utility>

#include "audio/AudioRuntimeData_Base.h"
#include "audio/VibrationsRuntimeData.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "shell/screens/UIToggleView.h"

// The settings popup: switches for music, sound effects and haptics, a restore-purchases button
// and a close button. It takes no parameter record. Each switch shows the setting in force when
// the popup opens; a tap applies the change first and then plays the tap sound, so a sound just
// switched off stays silent.
class UISettings : public Velloc::GUI::GUIBase {
public:
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;
    using VibrationsRuntimeData = Pennfold::ModuleVibrations::VibrationsRuntimeData;

    // The objects of the popup's layout, set by its template.
    struct Elements {
        UIToggleView* toggleMusic = nullptr;
        UIToggleView* toggleSFX = nullptr;
        UIToggleView* toggleVibration = nullptr;
        Platform::Button* btnRestore = nullptr;
        Platform::Button* btnClose = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }
    void SetVibrationsRuntimeData(std::shared_ptr<VibrationsRuntimeData> value) {
        _vibrationsRuntimeData = std::move(value);
    }

    // Shows the three settings on their switches and takes their taps, then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;

    void OnToggleMusic();
    void OnToggleSFX();
    void OnToggleVibration();
    // Tap sound; asks the store to restore purchases unless it already has in this run.
    void OnRestorePurchaseClicked();
    // Tap sound, then hides.
    void OnBtnCloseClicked();

    void Awake() override;

private:
    Platform::Ref<UIToggleView> _toggle_Music;
    Platform::Ref<UIToggleView> _toggle_SFX;
    Platform::Ref<UIToggleView> _toggle_Vibration;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<VibrationsRuntimeData> _vibrationsRuntimeData;
    Platform::Ref<Platform::Button> _btnRestore;
    Platform::Ref<Platform::Button> _btnClose;
};
