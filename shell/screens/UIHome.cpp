#include "shell/screens/UIHome.h"

#include "audio/AudioChannels.h"
#include "services/ads/AdsManager.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/app/GameManager.h"
#include "shell/screens/ScreenSounds.h"

void UIHome::SetElements(const Elements& elements) {
    _btnPlay = elements.btnPlay;
    _btnSettings = elements.btnSettings;
    _btnShop = elements.btnShop;
}

void UIHome::Awake() {
    BindButton(_btnPlay.Get(), [this] { OnBtnPlayClicked(); });
    BindButton(_btnSettings.Get(), [this] { OnBtnSettingsClicked(); });
    BindButton(_btnShop.Get(), [this] { OnBtnOpenShopClicked(); });
}

bool UIHome::Show(const Velloc::GUI::GUIParameter& parameter) {
    using namespace Tovrik::AudioManager;
    _audioChannelGeneral = _audioRuntimeData ? _audioRuntimeData->GetChannelControllerBase(AudioChannels::Channel_General)
                                             : nullptr;
    if (_audioChannelGeneral) {
        for (const char* layer : {MusicLayer1, MusicLayer2}) {
            _audioChannelGeneral->PlayMusic(_audioRuntimeData->GetAudioClipSettings(layer), true, 0, 1, 0, {});
        }
    }
    return GUIBase::Show(parameter);
}

void UIHome::Hide(const Velloc::GUI::GUIParameter& parameter) {
    // The channel has no fade-out-and-stop yet: the music stops at once.
    if (_audioChannelGeneral) {
        _audioChannelGeneral->StopAllMusic();
    }
    GUIBase::Hide(parameter);
}

void UIHome::OnEndShowing() {
    GUIBase::OnEndShowing();
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowBannerAds();
    }
}

void UIHome::OnBtnPlayClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    // Not awaited: the scene change outlives this screen, which it hides at once.
    if (GameManager* game = GameManager::instance()) {
        game->DoPlay().Forget();
    }
}

void UIHome::OnBtnSettingsClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    if (GUIManager* gui = GUIManager::instance()) {
        gui->ShowGUI(GUIName::UISettingsHandler);
    }
}

void UIHome::OnBtnOpenShopClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    if (GUIManager* gui = GUIManager::instance()) {
        gui->ShowGUI(GUIName::UIShopHandler);
    }
}
