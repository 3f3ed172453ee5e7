#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Platform {
class GameObject;
}

// One row of a reward screen: an icon and "X<amount>".
class UIRewardRowViewBase : public Platform::Component {
public:
    void SetRewardIcon(Platform::Image* value) { _rewardIcon = Platform::Ref<Platform::Image>(value); }
    void SetTmpAmount(Platform::Text* value) { _tmpAmount = Platform::Ref<Platform::Text>(value); }
    Platform::Image* rewardIcon() const { return _rewardIcon.Get(); }
    Platform::Text* tmpAmount() const { return _tmpAmount.Get(); }

private:
    Platform::Ref<Platform::Image> _rewardIcon;
    Platform::Ref<Platform::Text> _tmpAmount;
};

// The rows of the purchase reward screen and of the general reward screen.
class UIShop_Reward_ViewBase : public UIRewardRowViewBase {};
class UIShop_Reward_View : public UIShop_Reward_ViewBase {};
class UIReward_General_ViewBase : public UIRewardRowViewBase {};

// The rows a reward screen shows, made from a row template under its container, and removed
// whole: at the next show (whatever the hide did) and at Continue.
class RewardRows {
public:
    using Items = std::vector<std::pair<std::string, int>>;

    // Removes the rows shown before, then makes one row per item, in order: the icon and "X"
    // followed by the amount.
    void Show(Platform::GameObject* container, const std::string& rowTemplate, const Items& items);
    void Clear();
    const std::vector<Platform::Ref<Platform::GameObject>>& Rows() const { return _rows; }

private:
    std::vector<Platform::Ref<Platform::GameObject>> _rows;
};
