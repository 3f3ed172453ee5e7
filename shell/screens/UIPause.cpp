/*
 * Runs the pause popup's exits and its rewarded help offer. Show draws random helps into
 * _listHelpRewards and paints them into the slots, a successful video leads to GrantHelpRewards,
 * which pays out that same list, and Hide drops it. What the player sees is therefore what is
 * granted, as long as the list stays unchanged between the two. Home goes through the game
 * manager, while Replay and Continue share one path to the gameplay controller.
 */
#include "shell/screens/UIPause.h"

#include <algorithm>
#include <string>

#include "gameplay/rules/GameplayController.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "platform/core/Random.h"
#include "services/ads/AdsManager.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/app/GameManager.h"
#include "shell/screens/ScreenSounds.h"
#include "shell/screens/UIReward_General.h"

using Velloc::GUI::GUIParameter;

void UIPause::SetElements(const Elements& elements) {
    _btnHome = elements.btnHome;
    _btnReplay = elements.btnReplay;
    _btnContinue = elements.btnContinue;
    _btnAds = elements.btnAds;
    _listRewardIcons.assign(elements.listRewardIcons.begin(), elements.listRewardIcons.end());
    _listRewardNames.assign(elements.listRewardNames.begin(), elements.listRewardNames.end());
}

void UIPause::Awake() {
    BindButton(_btnHome.Get(), [this] { OnBtnHomeClicked(); });
    BindButton(_btnReplay.Get(), [this] { OnBtnReplayClicked(); });
    BindButton(_btnContinue.Get(), [this] { OnBtnContinueClicked(); });
    BindButton(_btnAds.Get(), [this] { OnBtnAdsClicked(); });
}

bool UIPause::Show(const GUIParameter& parameter) {
    _isWaitingForVideo = false;
    const HelpModelList* models = _helpModelRuntimeData ? _helpModelRuntimeData->helpModels() : nullptr;
    // One draw per slot without replacement needs at least as many helps as slots; with 5 helps
    // and 3 slots the draws are from 5, 4 and 3 left.
    if (models != nullptr && models->size() >= _listRewardIcons.size()) {
        // A copy, since picks are erased from it and the service's own list must stay whole.
        HelpModelList left = *models;
        _listHelpRewards.emplace();
        for (std::size_t slot = 0; slot < _listRewardIcons.size(); ++slot) {
            const Platform::Ref<Platform::Image>& icon = _listRewardIcons[slot];
            // The result is used directly as an index, so the upper bound has to be exclusive.
            auto index = static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(left.size())));
            std::shared_ptr<Pennfold::ModuleHelp::HelpModel> picked = left[index];
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
            if (icon && picked) {
                icon->SetSprite(picked->icon());
            }
            if (slot < _listRewardNames.size() && _listRewardNames[slot] && picked) {
                _listRewardNames[slot]->SetText(picked->helpName());
            }
            // Added even when null, so positions in the list match the slots; GrantHelpRewards
            // skips null entries.
            _listHelpRewards->push_back(std::move(picked));
        }
    }
    return GUIBase::Show(parameter);
}

void UIPause::Hide(const GUIParameter& parameter) {
    _listHelpRewards.reset();
    GUIBase::Hide(parameter);
}

void UIPause::OnBtnHomeClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    Hide(GUIParameter{});
    // Not awaited: the scene change outlives this popup.
    if (GameManager* game = GameManager::instance()) {
        game->DoGoHome().Forget();
    }
}

void UIPause::OnBtnReplayClicked() {
    HideThenRunController(&Pennfold::Gameplay::GameplayController::DoReplay);
}

void UIPause::OnBtnContinueClicked() {
    HideThenRunController(&Pennfold::Gameplay::GameplayController::DoPlay);
}

// The action is a pointer to a controller method, so both buttons share the same order: the popup
// is hidden before the controller is looked up and called.
void UIPause::HideThenRunController(void (Pennfold::Gameplay::GameplayController::*action)()) {
    ScreenSounds::PlayTap(_audioRuntimeData);
    Hide(GUIParameter{});
    if (_gameControllerRuntimeData) {
        if (auto* controller = _gameControllerRuntimeData->curGameController()) {
            (controller->*action)();
        }
    }
}

void UIPause::OnBtnAdsClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr || _isWaitingForVideo) {
        return;
    }
    _isWaitingForVideo = true;
    Platform::Ref<UIPause> self(this);
    ads->ShowRewardVideoAds(
        [self](bool isSuccess, const std::string& /*errorTxt*/) {
            // The popup may be gone by the time the video is answered.
            if (!self) {
                return;
            }
            // Cleared on failure too, so the player can ask again.
            self->_isWaitingForVideo = false;
            if (isSuccess) {
                self->GrantHelpRewards();
            }
        },
        AdsPlacement, {});
}

void UIPause::GrantHelpRewards() {
    if (!_listHelpRewards) {
        return;
    }
    // Copied: the reward screen's show may reach back into this popup.
    HelpModelList picked = *_listHelpRewards;
    UIReward_General::Data::IconAmountDict iconAmountDict;
    for (const std::shared_ptr<Pennfold::ModuleHelp::HelpModel>& help : picked) {
        if (!help) {
            continue;
        }
        help->AddHelp(1);
        // For icons A, B, A the list becomes A with 2 and B with 1, while AddHelp still runs three
        // times.
        std::string icon = help->icon();
        // Two helps sharing an icon are listed once with both grants, so every grant is shown
        // and none is lost.
        auto listed = std::find_if(iconAmountDict.begin(), iconAmountDict.end(),
                                   [&icon](const auto& entry) { return entry.first == icon; });
        if (listed != iconAmountDict.end()) {
            listed->second += 1;
        } else {
            iconAmountDict.emplace_back(std::move(icon), 1);
        }
    }
    if (GUIManager* gui = GUIManager::instance()) {
        // The helps are already granted at this point, so without a GUI manager only the reward
        // display is left out.
        gui->ShowGUI(GUIName::UIReward_GeneralHandler,
                     GUIParameter{std::make_shared<UIReward_General::Data>(std::move(iconAmountDict))});
    }
}
