/*
 * Runs the home screen's music, banner and navigation. Show finds the audio channel and starts the
 * music, OnEndShowing asks for the banner, and Hide fades out the channel that Show stored. The
 * button handlers hand over to the game or GUI manager, and a step is skipped when the manager or
 * audio data it needs is absent.
 */
#include "shell/screens/UIHome.h"

#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"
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

// SetElements must have run first, since the buttons are read here.
void UIHome::Awake() {
    BindButton(_btnPlay.Get(), [this] { OnBtnPlayClicked(); });
    BindButton(_btnSettings.Get(), [this] { OnBtnSettingsClicked(); });
    BindButton(_btnShop.Get(), [this] { OnBtnOpenShopClicked(); });
}

bool UIHome::Show(const Velloc::GUI::GUIParameter& parameter) {
    using namespace Tovrik::AudioManager;
    // Looked up again at each show; null without audio data, which makes both the music here and
    // the fade in Hide do nothing.
    _audioChannelGeneral = _audioRuntimeData ? _audioRuntimeData->GetChannelControllerBase(AudioChannels::Channel_General)
                                             : nullptr;
    if (_audioChannelGeneral) {
        // Two layers of one tune, each on a player of its own, so they sound together.
        for (const char* layer : {AudioIDs::HOMESCENE_MUSIC_1, AudioIDs::HOMESCENE_MUSIC_2}) {
            _audioChannelGeneral->PlayMusic(_audioRuntimeData->GetAudioClipSettings(layer), true, MusicStartVolume,
                                            MusicFadeInSeconds, 0, {});
        }
    }
    return GUIBase::Show(parameter);
}

void UIHome::Hide(const Velloc::GUI::GUIParameter& parameter) {
    // Not awaited: the music fades out while the next screen comes up.
    if (_audioChannelGeneral) {
        _audioChannelGeneral->FadeOutAndStopAllMusic(MusicFadeOutSeconds, {}).Forget("UIHome.FadeOutMusic");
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
        // This screen is not hidden here, so its Hide does not run and the home music is not faded
        // out.
        gui->ShowGUI(GUIName::UISettingsHandler);
    }
}

void UIHome::OnBtnOpenShopClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    if (GUIManager* gui = GUIManager::instance()) {
        gui->ShowGUI(GUIName::UIShopHandler);
    }
}
