#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "shell/screens/RewardRows.h"

namespace Pennfold::ModuleShop {
class ShopItemConfigBase;
}

// The reward screen of a granted purchase: one row per granted item ("X<amount>" beside its
// icon), in the order of the purchase, and Continue.
class UIShop_Reward : public Velloc::GUI::GUIBase {
public:
    class Data {
    public:
        using ShopItemRewards = std::vector<std::shared_ptr<const Pennfold::ModuleShop::ShopItemConfigBase>>;

        explicit Data(ShopItemRewards shopItemRewards) : _shopItemRewards(std::move(shopItemRewards)) {}

        const ShopItemRewards& shopItemRewards() const { return _shopItemRewards; }

    private:
        ShopItemRewards _shopItemRewards;
    };

    static constexpr const char* RowTemplate = "UI/UIShop_Reward/Row";

    struct Elements {
        Platform::GameObject* viewContainer = nullptr;
        Platform::Button* btnContinue = nullptr;
    };
    void SetElements(const Elements& elements);
    void SetAudioRuntimeData(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> value) {
        _audioRuntimeData = std::move(value);
    }

    // Plays the rewarded-item sound and shows the record's rows (the rows of an earlier show
    // are removed first).
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;
    // Tap sound, the rows removed, hide.
    void OnBtnContinueClicked();

    const std::shared_ptr<Data>& data() const { return _data; }
    const RewardRows& rows() const { return _curViews; }

    void Awake() override;

private:
    Platform::Ref<Platform::GameObject> _viewContainer;
    Platform::Ref<Platform::Button> _btnContinue;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
    RewardRows _curViews;
};
