#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/motion/Animator.h"
#include "platform/ui/Button.h"
#include "shell/screens/UIChestReward_ChestAnimHandler.h"
#include "shell/screens/UIChestReward_ItemReward.h"

namespace Pennfold::ModuleChest {
class ChestModel;
class ChestRewardModel;
} // namespace Pennfold::ModuleChest
namespace Pennfold::Gameplay {
class GameControllerRuntimeData;
}
namespace Pennfold::ModuleAnalytic {
class AnalyticHelperRuntimeData;
}

// The chest reward screen: drops the chest, opens it and flies the reward items to their slots.
// It offers Next and, on the first showing, a rewarded video that doubles the reward.
class UIChestReward : public Velloc::GUI::GUIBase {
public:
    using AudioRuntimeData_Base = Tovrik::AudioManager::AudioRuntimeData_Base;
    using GameControllerRuntimeData = Pennfold::Gameplay::GameControllerRuntimeData;
    using AnalyticHelperRuntimeData = Pennfold::ModuleAnalytic::AnalyticHelperRuntimeData;

    // The animator states of the chest and the rewarded video's placement.
    static constexpr const char* DropChestState = "DropChest";
    static constexpr const char* OpenChestState = "OpenChest";
    static constexpr const char* ClaimX2Placement = "claimX2";
    // How long an item takes from the chest to its slot.
    static constexpr double FlySeconds = 0.5;

    class Data {
    public:
        using ChestModel = Pennfold::ModuleChest::ChestModel;

        Data(std::shared_ptr<ChestModel> chestModel, int multiplier, bool isHideClaimX2,
             std::function<void()> onBtnClaimX2Clicked, std::function<void()> onBtnNextClicked)
            : _chestModel(std::move(chestModel)), _multiplier(multiplier), _isHideClaimX2(isHideClaimX2),
              _onBtnClaimX2Clicked(std::move(onBtnClaimX2Clicked)),
              _onBtnNextClicked(std::move(onBtnNextClicked)) {}

        const std::shared_ptr<ChestModel>& chestModel() const { return _chestModel; }
        // 1 on the first showing, 2 on the doubled one.
        int multiplier() const { return _multiplier; }
        bool isHideClaimX2() const { return _isHideClaimX2; }
        const std::function<void()>& onBtnClaimX2Clicked() const { return _onBtnClaimX2Clicked; }
        const std::function<void()>& onBtnNextClicked() const { return _onBtnNextClicked; }

    private:
        std::shared_ptr<ChestModel> _chestModel;
        int _multiplier;
        bool _isHideClaimX2;
        std::function<void()> _onBtnClaimX2Clicked;
        std::function<void()> _onBtnNextClicked;
    };

    // The objects of the screen's layout, set by its template.
    struct Elements {
        Platform::Animator* chestAnimator = nullptr;
        UIChestReward_ChestAnimHandler* chestAnimHandler = nullptr;
        Platform::Button* btnX2 = nullptr;
        Platform::Button* btnNext = nullptr;
        Platform::GameObject* itemRewardRoot = nullptr;
        std::string itemRewardPrefab; // the template key of one item view
        Platform::GameObject* slotCenter = nullptr;
        std::vector<Platform::GameObject*> slots;
    };
    void SetElements(const Elements& elements);
    void SetGameControllerRuntimeData(std::shared_ptr<GameControllerRuntimeData> value) {
        _gameControllerRuntimeData = std::move(value);
    }
    void SetAnalyticHelperRuntimeData(std::shared_ptr<AnalyticHelperRuntimeData> value) {
        _analyticHelperRuntimeData = std::move(value);
    }
    void SetAudioRuntimeData(std::shared_ptr<AudioRuntimeData_Base> value) { _audioRuntimeData = std::move(value); }

    // Destroys the views of the last showing, takes the record, makes one hidden view per reward
    // (one reward at the centre slot, several at slots 0, 1, ...), drops the chest, then shows.
    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // The base hide; the record and the views stay until the next show.
    void Hide(const Velloc::GUI::GUIParameter& parameter) override;

    void OnBtnClaimX2Clicked();
    void OnBtnNextClicked();

    // A new hidden view of the reward under the item root, flying to tfParent; its amount reads
    // "x" and the value times the multiplier, or the value as written when it is no whole number.
    UIChestReward_ItemReward* DoGenItemReward(const Pennfold::ModuleChest::ChestRewardModel& rewardModel,
                                              Platform::GameObject* tfParent, int multiplier);
    void DoDropChest();
    void DoOpenChest();
    // Every view appears at the chest and flies to its slot, growing to full size, all at once.
    void DoShowReward();

    // The amount text of a value ("20" x 2 gives "x40"; "abc" gives "xabc").
    static std::string AmountText(const std::string& value, int multiplier);

    const std::shared_ptr<Data>& data() const { return _data; }
    // The views of the current showing; none before the first showing with rewards.
    std::vector<UIChestReward_ItemReward*> itemRewardViews() const;

    void Awake() override;

private:
    std::shared_ptr<GameControllerRuntimeData> _gameControllerRuntimeData;
    std::shared_ptr<AnalyticHelperRuntimeData> _analyticHelperRuntimeData;
    Platform::Ref<Platform::Animator> _chestAnimator;
    Platform::Ref<Platform::Button> _btnX2;
    Platform::Ref<Platform::Button> _btnNext;
    Platform::Ref<UIChestReward_ChestAnimHandler> _chestAnimHandler;
    Platform::Ref<Platform::GameObject> _itemRewardRoot;
    std::string _itemRewardPrefab;
    Platform::Ref<Platform::GameObject> _slotCenter;
    std::vector<Platform::Ref<Platform::GameObject>> _slots;
    std::shared_ptr<AudioRuntimeData_Base> _audioRuntimeData;
    std::shared_ptr<Data> _data;
    std::optional<std::vector<Platform::Ref<UIChestReward_ItemReward>>> _itemRewardViews;
    // A doubled claim asked for or paid in this showing: another tap asks for no second video.
    bool _isClaimX2Requested = false;
};
