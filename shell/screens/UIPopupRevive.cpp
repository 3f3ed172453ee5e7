/*
 * Offers a beaten player a way on: spend a held revive, pay coins, watch a rewarded video, or
 * replay. Show takes the record and picks the offers from the revive count, and the button
 * handlers settle the cost and run one of the record's two callbacks through Run. Hide comes after
 * the callback and drops the record, so handlers work on their own shared pointer instead of
 * _data. The video path ends in a callback that may come after the tap handler has returned, with
 * _isWaitingForVideo marking the time between.
 */
#include "shell/screens/UIPopupRevive.h"

#include <string>

#include "audio/AudioChannels.h"
#include "audio/AudioIDs.h"
#include "modules/currency/CurrencyPayment.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/help/HelpType.h"
#include "platform/core/Log.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "shell/screens/ScreenSounds.h"

using Pennfold::Gameplay::GameController_LoseReason;
using Pennfold::ModuleCurrency::CurrencyPayment;
using Pennfold::ModuleCurrency::CurrencyType;
using Pennfold::ModuleHelp::HelpModel;
using Pennfold::ModuleHelp::HelpType;
using Velloc::GUI::GUIParameter;

namespace {
// Like the two helpers below, skips an element that is null, so a layout without that part can
// still open.
template <class T> void SetObjectActive(const Platform::Ref<T>& part, bool active) {
    if (part) {
        part->GetGameObject().SetActive(active);
    }
}
void SetInteractable(const Platform::Ref<Platform::Button>& button, bool value) {
    if (button) {
        button->SetInteractable(value);
    }
}
void SetLabel(const Platform::Ref<Platform::Text>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}
// Null entries keep their place in the result, so the indexes still match the ones Show derives
// from the lose reason.
std::vector<Platform::Ref<Platform::GameObject>> Refs(const std::vector<Platform::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}
// Turns missing runtime data into a null model, so callers have a single result to test.
std::shared_ptr<HelpModel> ReviveHelp(const Pennfold::ModuleHelp::HelpModelRuntimeData* runtimeData) {
    return runtimeData == nullptr ? nullptr : runtimeData->GetHelpModel(HelpType::revive);
}
} // namespace

void UIPopupRevive::SetElements(const Elements& elements) {
    _panelIconByLoseReason = Refs(elements.panelIconByLoseReason);
    _titleByLoseReason = Refs(elements.titleByLoseReason);
    _btnRevive = elements.btnRevive;
    _btnReviveName = elements.btnReviveName;
    _reviveCount = elements.reviveCount;
    _btnBuyWithCoin = elements.btnBuyWithCoin;
    _tmpCoinPrice = elements.tmpCoinPrice;
    _btnClaimWithAds = elements.btnClaimWithAds;
    _btnReplay = elements.btnReplay;
}

// The buttons are read from the fields at this moment, so SetElements has to run before this for
// taps to reach the handlers.
void UIPopupRevive::Awake() {
    BindButton(_btnRevive.Get(), [this] { OnBtnReviveClicked(); });
    BindButton(_btnBuyWithCoin.Get(), [this] { OnBtnBuyWithCoinClicked(); });
    BindButton(_btnClaimWithAds.Get(), [this] { OnBtnClaimWithAdsClicked(); });
    BindButton(_btnReplay.Get(), [this] { OnBtnReplayClicked(); });
}

bool UIPopupRevive::Show(const GUIParameter& parameter) {
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    // A flag left over from an earlier show would make the video button ignore taps on this one.
    _isWaitingForVideo = false;
    if (_audioRuntimeData) {
        using namespace Tovrik::AudioManager;
        _audioRuntimeData->PlaySFX(AudioChannels::Channel_General, AudioIDs::GAMEPLAY_GENERAL_Lose);
    }

    // All three offers start hidden, which clears the choice of the previous show. When there is
    // no revive model they stay hidden and Replay, which is not touched here, is what remains.
    SetObjectActive(_btnRevive, false);
    SetObjectActive(_btnBuyWithCoin, false);
    SetObjectActive(_btnClaimWithAds, false);
    SetInteractable(_btnRevive, false);
    if (std::shared_ptr<HelpModel> revive = ReviveHelp(_helpModelRuntimeData.get())) {
        int count = revive->helpCount();
        // A count of 0 or less leads to coins and video, with a price label of "50" at the default
        // price. A count of 2 leads to the revive button alone, with its name and "2".
        if (count <= 0) {
            SetLabel(_tmpCoinPrice, std::to_string(_coinPrice));
            // The coin button is shown even when the balance is too low; it just cannot be pressed
            // then.
            RefreshCoinButton();
            SetObjectActive(_btnBuyWithCoin, true);
            SetObjectActive(_btnClaimWithAds, true);
        } else {
            SetLabel(_btnReviveName, revive->helpName());
            SetLabel(_reviveCount, std::to_string(count));
            SetInteractable(_btnRevive, true);
            SetObjectActive(_btnRevive, true);
        }
    }

    // Both lists are switched off in full first, so the icon and title of an earlier loss do not
    // stay beside the new ones.
    for (const auto* list : {&_panelIconByLoseReason, &_titleByLoseReason}) {
        for (const Platform::Ref<Platform::GameObject>& object : *list) {
            if (object) {
                object->SetActive(false);
            }
        }
    }
    if (_data) {
        // Timeout picks entry 1 and Unmovable entry 0. Any other reason gives -1, which shows
        // neither an icon nor a title.
        int shown = _data->loseReason() == GameController_LoseReason::Timeout     ? 1
                    : _data->loseReason() == GameController_LoseReason::Unmovable ? 0
                                                                                  : -1;
        for (const auto* list : {&_panelIconByLoseReason, &_titleByLoseReason}) {
            // Each list is checked by itself: for Timeout, a list with one entry shows nothing
            // because 1 < 1 fails, while the other list can still show its entry 1.
            if (shown >= 0 && static_cast<std::size_t>(shown) < list->size() && (*list)[shown]) {
                (*list)[shown]->SetActive(true);
            }
        }
    }
    return GUIBase::Show(parameter);
}

void UIPopupRevive::Hide(const GUIParameter& parameter) {
    GUIBase::Hide(parameter);
    _data.reset();
}

// Show calls this before the popup appears, and a purchase calls it again because the payment has
// lowered the balance.
void UIPopupRevive::RefreshCoinButton() {
    auto coin = CurrencyPayment::FindModel(_currencyRuntimeData.get(), CurrencyType::coin);
    SetInteractable(_btnBuyWithCoin, CurrencyPayment::CanPay(coin.get(), _coinPrice));
}

// The callback argument selects which getter of the record to call. A null record or an empty
// function does nothing. Being static, it needs only the record and no popup state.
void UIPopupRevive::Run(const std::shared_ptr<Data>& data, const std::function<void()>& (Data::*callback)() const) {
    if (data) {
        // Copied: the callback may show this popup again with another record.
        std::function<void()> action = ((*data).*callback)();
        if (action) {
            action();
        }
    }
}

void UIPopupRevive::OnBtnReviveClicked() {
    Platform::Log::Info("[UIPopupRevive] OnBtnReviveClicked");
    ScreenSounds::PlayTap(_audioRuntimeData);
    std::shared_ptr<Data> data = _data;
    // No record means no callback to run, so no revive is used up either. With one, the revive is
    // deducted before the callback runs.
    if (data) {
        if (std::shared_ptr<HelpModel> revive = ReviveHelp(_helpModelRuntimeData.get())) {
            revive->AddHelp(-1);
        }
        Run(data, &Data::onReviveSucceed);
    }
    Hide(GUIParameter{});
}

void UIPopupRevive::OnBtnBuyWithCoinClicked() {
    Platform::Log::Info("[UIPopupRevive] OnBtnBuyWithCoinClicked");
    ScreenSounds::PlayTap(_audioRuntimeData);
    std::shared_ptr<Data> data = _data;
    // Without a record there is nothing to grant, so nothing is paid either; the revive is
    // granted only when the balance really fell by the price.
    if (data && CurrencyPayment::Pay(_currencyRuntimeData.get(), CurrencyType::coin, _coinPrice)) {
        RefreshCoinButton();
        Run(data, &Data::onReviveSucceed);
    }
    Hide(GUIParameter{});
}

void UIPopupRevive::OnBtnClaimWithAdsClicked() {
    Platform::Log::Info("[UIPopupRevive] OnBtnClaimWithAdsClicked");
    ScreenSounds::PlayTap(_audioRuntimeData);
    if (_isWaitingForVideo) {
        return;
    }
    // Logged at the tap, before the outcome is known, so it counts videos asked for and not videos
    // watched to the end. Taps ignored while waiting are not logged.
    if (_analyticHelperRuntimeData && _gameControllerRuntimeData) {
        if (auto* analytic = _analyticHelperRuntimeData->curAnalyticHelper()) {
            analytic->Log_use_rechallenge_ads(_gameControllerRuntimeData->curLevelNumber(),
                                              _gameControllerRuntimeData->curLevelSubNumber());
        }
    }
    // Set before the request, since the callback can run at once, as in the branch without a
    // manager below. Setting it afterwards would undo the callback's reset and block the button.
    _isWaitingForVideo = true;
    // The callback holds the record of this tap, so hiding the popup meanwhile, which resets
    // _data, does not lose the reward. The popup itself is held through a Ref and tested before
    // use.
    Platform::Ref<UIPopupRevive> self(this);
    std::shared_ptr<Data> data = _data;
    AdsManager::RewardCallback onFinished = [self, data](bool isSuccess, const std::string& /*errorTxt*/) {
        if (!self) {
            return;
        }
        self->_isWaitingForVideo = false;
        // A failed or cancelled video grants nothing and leaves the popup as it was.
        if (!isSuccess) {
            return;
        }
        Run(data, &Data::onReviveSucceed);
        self->Hide(GUIParameter{});
    };
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowRewardVideoAds(std::move(onFinished), "revive", {});
    } else {
        // onFinished is moved from only in the other branch, so it is still callable here.
        // Reporting failure clears the waiting flag and lets the player tap again.
        onFinished(false, "no AdsManager");
    }
}

void UIPopupRevive::OnBtnReplayClicked() {
    Platform::Log::Info("[UIPopupRevive] OnBtnReplayClicked");
    ScreenSounds::PlayTap(_audioRuntimeData);
    std::shared_ptr<Data> data = _data;
    Run(data, &Data::onBtnReplayClicked);
    Hide(GUIParameter{});
}
