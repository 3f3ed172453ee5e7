/*
 * Connects three switches to the audio and vibration managers. Show copies the current settings
 * onto the switches and attaches the handlers; a handler then reads its switch back and passes the
 * state to the manager. Settings are read from the runtime data but written through the manager it
 * holds, and with no manager a tap only makes its sound.
 */
#include "shell/screens/UISettings.h"

#include "audio/AudioManager_Base.h"
#include "audio/VibrationsManager.h"
#include "services/iap/IAPManager.h"
#include "shell/screens/ScreenSounds.h"

using Velloc::GUI::GUIParameter;

namespace {

// A missing view, or a view without its toggle, reads as off.
bool IsOn(const Platform::Ref<UIToggleView>& view) {
    return view && view->toggle() != nullptr && view->toggle()->IsOn();
}

} // namespace

void UISettings::SetElements(const Elements& elements) {
    _toggle_Music = elements.toggleMusic;
    _toggle_SFX = elements.toggleSFX;
    _toggle_Vibration = elements.toggleVibration;
    _btnRestore = elements.btnRestore;
    _btnClose = elements.btnClose;
}

void UISettings::Awake() {
    BindButton(_btnRestore.Get(), [this] { OnRestorePurchaseClicked(); });
    BindButton(_btnClose.Get(), [this] { OnBtnCloseClicked(); });
}

bool UISettings::Show(const GUIParameter& parameter) {
    struct Row {
        const Platform::Ref<UIToggleView>& view;
        bool value;
        void (UISettings::*onToggle)();
    };
    // Missing runtime data counts as on: without _vibrationsRuntimeData, for example, the
    // vibration switch opens in the on position.
    const Row rows[] = {
        {_toggle_Music, _audioRuntimeData == nullptr || _audioRuntimeData->isMusicOn(), &UISettings::OnToggleMusic},
        {_toggle_SFX, _audioRuntimeData == nullptr || _audioRuntimeData->isSFXOn(), &UISettings::OnToggleSFX},
        {_toggle_Vibration, _vibrationsRuntimeData == nullptr || _vibrationsRuntimeData->isVibrationsActive(),
         &UISettings::OnToggleVibration},
    };
    for (const Row& row : rows) {
        if (UIToggleView* view = row.view.Get()) {
            view->SetToggleOnOff(row.value);
            // Assigned anew on each show, so reopening the popup does not stack handlers. The
            // member pointer is copied into the lambda because rows ends with this call.
            view->OnToggle = [this, onToggle = row.onToggle] { (this->*onToggle)(); };
        }
    }
    return GUIBase::Show(parameter);
}

void UISettings::OnToggleMusic() {
    // The new value comes from the switch and is not a flip of the stored setting, so the switch
    // must already have changed when this runs.
    if (Tovrik::AudioManager::AudioManager_Base* manager = _audioRuntimeData ? _audioRuntimeData->audioManager() : nullptr) {
        manager->SetIsMusicOn(IsOn(_toggle_Music));
    }
    ScreenSounds::PlayTap(_audioRuntimeData);
}

void UISettings::OnToggleSFX() {
    if (Tovrik::AudioManager::AudioManager_Base* manager = _audioRuntimeData ? _audioRuntimeData->audioManager() : nullptr) {
        manager->SetIsSFXOn(IsOn(_toggle_SFX));
    }
    ScreenSounds::PlayTap(_audioRuntimeData);
}

void UISettings::OnToggleVibration() {
    if (Pennfold::ModuleVibrations::VibrationsManager* manager =
            _vibrationsRuntimeData ? _vibrationsRuntimeData->curVibrationsManager() : nullptr) {
        manager->SetIsVibrationsActive(IsOn(_toggle_Vibration));
    }
    ScreenSounds::PlayTap(_audioRuntimeData);
}

void UISettings::OnRestorePurchaseClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    IAPManager* iap = IAPManager::instance();
    if (iap != nullptr && !iap->IsRestored()) {
        iap->RestoreProduct();
    }
}

void UISettings::OnBtnCloseClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    Hide(GUIParameter{});
}
