#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "modules/help/HelpPurchase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleHelp {
class HelpModel;
}
namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}

// The popup that gets one more of a help that has none left, for coins or a rewarded video.
// What one more means is the caller's: the popup only runs the record's callback once paid.
class UIHelp_GetHelp : public Velloc::GUI::GUIBase {
public:
    using CurrencyRuntimeData = Pennfold::ModuleCurrency::CurrencyRuntimeData;
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;

    // The coins one more help costs.
    static constexpr int CoinPrice = Pennfold::ModuleHelp::HelpPurchase::CoinPrice;

    class Data {
    public:
        using HelpModel = Pennfold::ModuleHelp::HelpModel;

        Data(std::shared_ptr<HelpModel> helpModel, std::function<void()> onGetHelpSucceed)
            : _helpModel(std::move(helpModel)), _onGetHelpSucceed(std::move(onGetHelpSucceed)) {}

        const std::shared_ptr<HelpModel>& helpModel() const { return _helpModel; }
        const std::function<void()>& onGetHelpSucceed() const { return _onGetHelpSucceed; }

    private:
        std::shared_ptr<HelpModel> _helpModel;
        std::function<void()> _onGetHelpSucceed;
    };

    // The objects of the popup's layout, set by its template.
    struct Elements {
        Platform::Image* helpIcon = nullptr;
        Platform::Text* helpName = nullptr;
        Platform::Button* btnBuyWithCoin = nullptr;
        Platform::Button* btnClaimWithAds = nullptr;
        Platform::Button* btnClose = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetRuntimeData(std::shared_ptr<CurrencyRuntimeData> value) { _runtimeData = std::move(value); }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }

    // Takes the record, shows its help's icon and name and enables the coin button when the
    // balance covers the price, then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // The base hide; the record stays until the next show.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    void OnBtnBuyWithCoinClicked();
    void OnBtnClaimWithAdsClicked();
    void OnBtnCloseClicked();

    const std::shared_ptr<Data>& data() const { return _data; }

    void Awake() override;

private:
    std::shared_ptr<CurrencyRuntimeData> _runtimeData;
    Platform::Ref<Platform::Image> _helpIcon;
    Platform::Ref<Platform::Text> _helpName;
    Platform::Ref<Platform::Button> _btnBuyWithCoin;
    Platform::Ref<Platform::Button> _btnClaimWithAds;
    Platform::Ref<Platform::Button> _btnClose;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
    // A rewarded video asked for and not yet answered: a second tap meanwhile asks for no other.
    bool _isWaitingForVideo = false;
};
