/*
 * Carries out the debug panel's actions. The slide and the fade flip a flag and start a tween
 * towards the matching end value, while the other actions pass straight on to the currency, level,
 * gameplay or ads code. Scene references and managers are checked at the moment of use, so an
 * action whose target is absent does nothing. The panel state and the button state are independent
 * of each other.
 */
#include "debug/EditorGMTool.h"

#include "debug/UIGamePlay_DebugZone.h"

#include "foundation/log/LogV2.h"
#include "gameplay/manager/LevelManager.h"
#include "gameplay/manager/LevelModelRuntimeData.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/AdsManager.h"

namespace Tovrik::ModuleGMTool2 {

std::vector<GMMethod> EditorGMTool::PanelMethods() { return GMMethodsOf(*this); }

void EditorGMTool::DoToggleShow() {
    Platform::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) {
        return;
    }
    // Ends a slide still under way, so that two tweens never drive the same pivot; the start value
    // below is read only after this.
    Platform::Tweens::KillAllOf(&rect->GetGameObject(), true);
    _isShowPanel = !_isShowPanel;
    const Platform::Vector2 from = rect->Pivot();
    // The tween callbacks run later, so they hold a checked reference and fall back to the
    // starting pivot once the rect is gone.
    Platform::Ref<Platform::RectTransform> target(rect);
    // Real time: the panel also slides while the game is paused.
    Platform::Tweens::Value(
        [target, from] { return target ? target->Pivot() : from; },
        [target](Platform::Vector2 pivot) {
            if (target) {
                target->SetPivot(pivot);
            }
        },
        Platform::Vector2{_isShowPanel ? 1.0f : 0.0f, from.y}, SlideSeconds, &rect->GetGameObject())
        .SetUnscaledTime();
}

void EditorGMTool::DoToggleInvisibleButton() {
    // Flipped before the image check, so isInvisibleButton() changes even when there is nothing to
    // fade.
    _isInvisibleButton = !_isInvisibleButton;
    Platform::Button* button = _btnGMTool.Get();
    auto* image = button == nullptr ? nullptr : button->GetGameObject().GetComponent<Platform::Image>();
    if (image == nullptr) {
        return;
    }
    // This tween is owned by the image, not by its game object, and must be killed under that same
    // owner.
    Platform::Tweens::KillAllOf(image, false);
    Platform::Ref<Platform::Image> target(image);
    Platform::Tweens::Value([target] { return target ? target->Alpha() : 0.0f; },
                            [target](float alpha) {
                                if (target) {
                                    target->SetAlpha(alpha);
                                }
                            },
                            _isInvisibleButton ? 0.0f : 1.0f, FadeSeconds, image)
        .SetUnscaledTime();
}

void EditorGMTool::ToggleDisableMainUI() {
    LogV2::General::Log("ToggleDisableMainUI");
    if (_debugRuntimeData) {
        // The new value is derived from the shared data rather than from a copy kept here, so
        // changes made elsewhere are respected.
        _debugRuntimeData->SetIsDisableMainUI(!_debugRuntimeData->isDisableMainUI());
    }
}

void EditorGMTool::OnBtnAdd100CoinClicked() { AddCoin(CoinStep); }

void EditorGMTool::OnBtnSubstract100CoinsClicked() { AddCoin(-CoinStep); }

void EditorGMTool::AddCoin(std::int32_t value) {
    Pennfold::ModuleCurrency::CurrencyManager* manager =
        _currencyRuntimeData ? _currencyRuntimeData->currencyManager() : nullptr;
    // Both the runtime data and its manager may be absent; the request is then dropped, not kept
    // for later.
    if (manager != nullptr) {
        manager->CurrencyAdd(Pennfold::ModuleCurrency::CurrencyType::coin, value);
    }
}

void EditorGMTool::DoPlayLevel(std::int32_t level) {
    if (!_levelModelRuntimeData) {
        return;
    }
    const auto& models = _levelModelRuntimeData->allLevelModels();
    // Widened to 64 bits before subtracting, so even the smallest 32-bit level cannot overflow.
    // With 20 levels, level 1 gives index 0 and level 20 gives 19, while 0 gives -1 and 21 gives
    // 20, both refused below.
    const std::int64_t index = static_cast<std::int64_t>(level) - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(models.size())) {
        return;
    }
    if (Pennfold::ModuleLevel::LevelManager* manager = _levelModelRuntimeData->levelManager()) {
        // The manager receives a bare pointer; the model list keeps ownership.
        manager->SetCurLevelModel(models[static_cast<std::size_t>(index)].get());
    }
}

void EditorGMTool::OnBtnReplayClicked() { UIGamePlay_DebugZone::Replay(); }

void EditorGMTool::OnBtnPlayNextClicked() { UIGamePlay_DebugZone::PlayNext(); }

void EditorGMTool::OnBtnForceWinClicked() { UIGamePlay_DebugZone::ForceWin(); }

void EditorGMTool::ShowAds_Interstitial() {
    if (AdsManager* ads = AdsManager::instance()) {
        // The callback ignores its flag, so the log line shows that the callback ran, not how the
        // ad ended.
        ads->ShowInterstitialAds([](bool) { Platform::Log::Info("Show Interstitial Ads"); }, AdsPlacement);
    }
}

void EditorGMTool::ShowAds_Rewarded() {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowRewardVideoAds([](bool, const std::string&) { Platform::Log::Info("Show Rewarded Ads"); },
                                AdsPlacement);
    }
}

void EditorGMTool::ShowAds_Banner() {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowBannerAds();
    }
}

void EditorGMTool::HideAds_Banner() {
    if (AdsManager* ads = AdsManager::instance()) {
        ads->HideBannerAds();
    }
}

} // namespace Tovrik::ModuleGMTool2
