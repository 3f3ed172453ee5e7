/*
 * Connects a purchase popup's buttons to two ways of paying and to a plain close. Show resets the
 * state left by the last use, takes the record and decides whether coins can pay; the click
 * handlers then work from that record. The coin path settles and hides within the click, while the
 * video path hides only when its answer arrives.
 */
#include "shell/screens/UIHelp_GetHelp.h"

#include "modules/help/HelpModel.h"
#include "modules/help/HelpPurchase.h"
#include "shell/screens/ScreenSounds.h"

using Pennfold::ModuleHelp::HelpPurchase;

using Velloc::GUI::GUIParameter;

void UIHelp_GetHelp::SetElements(const Elements& elements) {
    _helpIcon = elements.helpIcon;
    _helpName = elements.helpName;
    _btnBuyWithCoin = elements.btnBuyWithCoin;
    _btnClaimWithAds = elements.btnClaimWithAds;
    _btnClose = elements.btnClose;
}

void UIHelp_GetHelp::Awake() {
    BindButton(_btnBuyWithCoin.Get(), [this] { OnBtnBuyWithCoinClicked(); });
    BindButton(_btnClaimWithAds.Get(), [this] { OnBtnClaimWithAdsClicked(); });
    BindButton(_btnClose.Get(), [this] { OnBtnCloseClicked(); });
}

bool UIHelp_GetHelp::Show(const GUIParameter& parameter) {
    // Cleared before the parameter is read, so a show without a record leaves no old callback to
    // pay out and a disabled coin button.
    _data.reset();
    _isWaitingForVideo = false;
    if (_btnBuyWithCoin) {
        _btnBuyWithCoin->SetInteractable(false);
    }
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    if (_data) {
        if (_data->helpModel()) {
            if (_helpIcon) {
                _helpIcon->SetSprite(_data->helpModel()->icon());
            }
            if (_helpName) {
                _helpName->SetText(_data->helpModel()->helpName());
            }
        }
        if (_btnBuyWithCoin) {
            _btnBuyWithCoin->SetInteractable(HelpPurchase::CanBuyWithCoin(_runtimeData.get(), CoinPrice));
        }
    }
    return GUIBase::Show(parameter);
}

void UIHelp_GetHelp::Hide(const GUIParameter& parameter) {
    GUIBase::Hide(parameter);
}

void UIHelp_GetHelp::OnBtnBuyWithCoinClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    // Holding the record here keeps it alive even if the callback shows the popup again and
    // replaces _data.
    std::shared_ptr<Data> data = _data;
    // The help is granted only for coins actually taken.
    if (data) {
        std::function<void()> onGetHelpSucceed = data->onGetHelpSucceed();
        HelpPurchase::BuyWithCoin(_runtimeData.get(), onGetHelpSucceed, CoinPrice);
    }
    Hide(GUIParameter{});
}

void UIHelp_GetHelp::OnBtnClaimWithAdsClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    if (_isWaitingForVideo) {
        return;
    }
    // Set before the request, so an answer given during the call clears the flag rather than being
    // overwritten by it.
    _isWaitingForVideo = true;
    // The popup may be destroyed before the video ends, so the answer checks this handle instead
    // of using a bare this.
    Platform::Ref<UIHelp_GetHelp> self(this);
    std::function<void()> onGetHelpSucceed = _data ? _data->onGetHelpSucceed() : nullptr;
    // Granted only for a video watched to the end; the popup closes after the video either way.
    HelpPurchase::ClaimWithAds(std::move(onGetHelpSucceed), [self](bool /*isSuccess*/) {
        if (self) {
            self->_isWaitingForVideo = false;
            self->Hide(GUIParameter{});
        }
    });
}

void UIHelp_GetHelp::OnBtnCloseClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    Hide(GUIParameter{});
}
