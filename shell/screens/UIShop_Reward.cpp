/*
 * Shows the items a purchase granted, one row each, with the rewarded-item sound. Show keeps the
 * record and builds the rows from it. Continue clears the rows and then hides, while a hide from
 * elsewhere drops the record and leaves the rows for the next Show to replace.
 */
#include "shell/screens/UIShop_Reward.h"

#include "modules/shop/ShopItemConfig.h"
#include "platform/core/GameObject.h"
#include "shell/screens/ScreenSounds.h"

void UIShop_Reward::SetElements(const Elements& elements) {
    _viewContainer = Platform::Ref<Platform::GameObject>(elements.viewContainer);
    _btnContinue = Platform::Ref<Platform::Button>(elements.btnContinue);
}

void UIShop_Reward::Awake() {
    BindButton(_btnContinue.Get(), [this] { OnBtnContinueClicked(); });
}

bool UIShop_Reward::Show(const Velloc::GUI::GUIParameter& parameter) {
    _data = Velloc::GUI::GUIParameters::Record<Data>(parameter);
    ScreenSounds::PlayRewardedItem(_audioRuntimeData);
    RewardRows::Items items;
    // Without a record the list stays empty and the screen still shows. Null entries are skipped,
    // so three rewards with one null give two rows.
    if (_data != nullptr) {
        for (const auto& item : _data->shopItemRewards()) {
            if (item != nullptr) {
                items.emplace_back(item->icon(), item->amount());
            }
        }
    }
    // Rows of an earlier show go whatever ended it, so a show lists only its own purchase.
    _curViews.Show(_viewContainer.Get(), RowTemplate, items);
    return GUIBase::Show(parameter);
}

void UIShop_Reward::Hide(const Velloc::GUI::GUIParameter& parameter) {
    GUIBase::Hide(parameter);
    _data.reset();
}

void UIShop_Reward::OnBtnContinueClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    _curViews.Clear();
    Hide(Velloc::GUI::GUIParameter{});
}
