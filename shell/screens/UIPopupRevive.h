#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "gameplay/state/GameController_State.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleHelp {
class HelpModelRuntimeData;
}
namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}
namespace Pennfold::ModuleAnalytic {
class AnalyticHelperRuntimeData;
}

// The revive popup of a lost map: a revive help when the player has one, else coins or a
// rewarded video, and always Replay. Its icon and title follow the reason of the loss.
class UIPopupRevive : public Velloc::GUI::GUIBase {
public:
    using GameControllerRuntimeData = Pennfold::Gameplay::GameControllerRuntimeData;
    using HelpModelRuntimeData = Pennfold::ModuleHelp::HelpModelRuntimeData;
    using CurrencyRuntimeData = Pennfold::ModuleCurrency::CurrencyRuntimeData;
    using AnalyticHelperRuntimeData = Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData;
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;

    static constexpr int DefaultCoinPrice = 50;

    class Data {
    public:
        using LoseReason = Pennfold::Gameplay::GameController_LoseReason;

        Data(LoseReason loseReason, std::function<void()> onReviveSucceed,
             std::function<void()> onBtnReplayClicked)
            : _loseReason(loseReason), _onReviveSucceed(std::move(onReviveSucceed)),
              _onBtnReplayClicked(std::move(onBtnReplayClicked)) {}

        LoseReason loseReason() const { return _loseReason; }
        const std::function<void()>& onReviveSucceed() const { return _onReviveSucceed; }
        const std::function<void()>& onBtnReplayClicked() const { return _onBtnReplayClicked; }

    private:
        LoseReason _loseReason;
        std::function<void()> _onReviveSucceed;
        std::function<void()> _onBtnReplayClicked;
    };

    // The objects of the popup's layout, set by its template. The two lists are indexed by the
    // lose reason.
    struct Elements {
        std::vector<Platform::GameObject*> panelIconByLoseReason;
        std::vector<Platform::GameObject*> titleByLoseReason;
        Platform::Button* btnRevive = nullptr;
        Platform::Text* btnReviveName = nullptr;
        Platform::Text* reviveCount = nullptr;
        Platform::Button* btnBuyWithCoin = nullptr;
        Platform::Text* tmpCoinPrice = nullptr;
        Platform::Button* btnClaimWithAds = nullptr;
        Platform::Button* btnReplay = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetHelpModelRuntimeData(std::shared_ptr<HelpModelRuntimeData> value) { _helpModelRuntimeData = std::move(value); }
    void SetCurrencyRuntimeData(std::shared_ptr<CurrencyRuntimeData> value) { _currencyRuntimeData = std::move(value); }
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> value) {
        _gameControllerRuntimeData = std::move(value);
    }
    void SetAnalyticHelperRuntimeData(std::shared_ptr<AnalyticHelperRuntimeData> value) {
        _analyticHelperRuntimeData = std::move(value);
    }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }
    void SetCoinPrice(int value) { _coinPrice = value; }
    int coinPrice() const { return _coinPrice; }

    // Takes the record, plays the lose sound, offers the revive help or else coins and a video,
    // shows the icon and title of the lose reason, then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // Hides, then forgets the record.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    void OnBtnReviveClicked();
    void OnBtnBuyWithCoinClicked();
    void OnBtnClaimWithAdsClicked();
    void OnBtnReplayClicked();

    const std::shared_ptr<Data>& data() const { return _data; }

    void Awake() override;

private:
    void RefreshCoinButton();
    static void Run(const std::shared_ptr<Data>& data, const std::function<void()>& (Data::*callback)() const);

    std::shared_ptr<HelpModelRuntimeData> _helpModelRuntimeData;
    std::shared_ptr<CurrencyRuntimeData> _currencyRuntimeData;
    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    std::shared_ptr<AnalyticHelperRuntimeData> _analyticHelperRuntimeData;
    std::vector<Platform::Ref<Platform::GameObject>> _panelIconByLoseReason;
    std::vector<Platform::Ref<Platform::GameObject>> _titleByLoseReason;
    Platform::Ref<Platform::Button> _btnRevive;
    Platform::Ref<Platform::Text> _btnReviveName;
    Platform::Ref<Platform::Text> _reviveCount;
    Platform::Ref<Platform::Button> _btnBuyWithCoin;
    Platform::Ref<Platform::Text> _tmpCoinPrice;
    int _coinPrice = DefaultCoinPrice;
    Platform::Ref<Platform::Button> _btnClaimWithAds;
    Platform::Ref<Platform::Button> _btnReplay;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
    // A rewarded video asked for and not yet answered: a second tap meanwhile asks for no other.
    bool _isWaitingForVideo = false;
};
