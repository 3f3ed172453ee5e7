#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "debug/DebugRuntimeData.h"
#include "debug/IGMToolPanel.h"
#include "debug/XolGMData.h"
#include "debug/panel/GMToUI.h"
#include "platform/core/Object.h"
#include "platform/io/RecordType.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}
namespace Pennfold::ModuleLevel {
class LevelModelRuntimeData;
}

namespace Tovrik::ModuleGMTool2 {

// The game's debug panel. Its marked methods (see the description below) become, in this
// order, eleven buttons and the console's "1. Play Level"; the switches of XolGMData follow as
// toggles. The panel slides in and out from the right edge; its own button (the debug button)
// stays on screen.
class EditorGMTool : public GMToUI<XolGMData>, public IGMToolPanel {
public:
    static constexpr const char* AdsPlacement = "GMTool";
    static constexpr std::int32_t CoinStep = 100;
    static constexpr double SlideSeconds = 0.2;
    static constexpr double FadeSeconds = 0.5;

    // Scene settings.
    void SetRectTransform(Platform::RectTransform* rect) { _rectTransform = rect; }
    void SetBtnGMTool(Platform::Button* button) { _btnGMTool = button; }
    void SetDebugRuntimeData(std::shared_ptr<Tovrik::DebugTool::DebugRuntimeData> value) {
        _debugRuntimeData = std::move(value);
    }
    void SetCurrencyRuntimeData(std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> value) {
        _currencyRuntimeData = std::move(value);
    }
    void SetLevelModelRuntimeData(std::shared_ptr<Pennfold::ModuleLevel::LevelModelRuntimeData> value) {
        _levelModelRuntimeData = std::move(value);
    }
    bool isInvisibleButton() const { return _isInvisibleButton; }
    bool isShowPanel() const { return _isShowPanel; }

    // Slides the panel in (pivot x 1) or out (pivot x 0).
    void DoToggleShow();
    // Fades the debug button out or back in; it keeps working while invisible.
    void DoToggleInvisibleButton();
    void ToggleDisableMainUI();
    void OnBtnAdd100CoinClicked();
    void OnBtnSubstract100CoinsClicked();
    // Adds (or with a negative value takes) coins; the balance stays at 0 or above.
    void AddCoin(std::int32_t value);
    // 1-based; a number outside the level list does nothing.
    void DoPlayLevel(std::int32_t level);
    // The running level's replay, next and force-win; nothing outside the gameplay scene.
    void OnBtnReplayClicked();
    void OnBtnPlayNextClicked();
    void OnBtnForceWinClicked();
    void ShowAds_Interstitial();
    void ShowAds_Rewarded();
    void ShowAds_Banner();
    void HideAds_Banner();

    // IGMToolPanel.
    Platform::GameObject& PanelObject() override { return GetGameObject(); }
    void DoUIInit() override { GMToUI<XolGMData>::DoUIInit(); }
    std::shared_ptr<XolGMData> PanelData() const override { return gmData(); }

protected:
    std::vector<GMMethod> PanelMethods() override;

private:
    Platform::Ref<Platform::RectTransform> _rectTransform;
    Platform::Ref<Platform::Button> _btnGMTool;
    bool _isInvisibleButton = false;
    bool _isShowPanel = false;
    std::shared_ptr<Tovrik::DebugTool::DebugRuntimeData> _debugRuntimeData;
    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> _currencyRuntimeData;
    std::shared_ptr<Pennfold::ModuleLevel::LevelModelRuntimeData> _levelModelRuntimeData;
};

PLATFORM_RECORD(EditorGMTool, "Tovrik.ModuleGMTool2.EditorGMTool",
                METHOD(DoToggleShow),
                METHOD(DoToggleInvisibleButton).Mark("GMButton", "Invisible Button"),
                METHOD(ToggleDisableMainUI).Mark("GMButton", "Enable|Disable Main UI"),
                METHOD(OnBtnAdd100CoinClicked).Mark("GMButton", "Add 100 coins"),
                METHOD(OnBtnSubstract100CoinsClicked).Mark("GMButton", "Substract 100 coins"),
                METHOD(AddCoin).Param("value"),
                METHOD(DoPlayLevel).Param("level").Mark("GMCommand", "Play Level"),
                METHOD(OnBtnReplayClicked).Mark("GMButton", "Gameplay-Replay"),
                METHOD(OnBtnPlayNextClicked).Mark("GMButton", "Gameplay-Next"),
                METHOD(OnBtnForceWinClicked).Mark("GMButton", "Gameplay-ForceWin"),
                METHOD(ShowAds_Interstitial).Mark("GMButton"),
                METHOD(ShowAds_Rewarded).Mark("GMButton"),
                METHOD(ShowAds_Banner).Mark("GMButton"),
                METHOD(HideAds_Banner).Mark("GMButton"))

} // namespace Tovrik::ModuleGMTool2
