/*
 * Each refresh takes the tracker from the current limited-time model, and each update turns its
 * remaining time into the countdown text, refreshing again once nothing is left.
 */
#include "modules/shop/UIShop_View_LimitedTime.h"

#include "modules/shop/ShopModel_LimitedTime.h"
#include "platform/core/GameObject.h"

namespace Pennfold::ModuleShop {

std::string UIShop_View_LimitedTime::FormatTimeLeft(std::chrono::milliseconds left) {
    // Whole seconds, cut toward zero and floored at 0: 93784500 ms gives 93784 s, shown as "26H 3M
    // 4S".
    const auto seconds =
        std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(left).count());
    return std::to_string(seconds / 3600) + "H " + std::to_string(seconds / 60 % 60) + "M " +
           std::to_string(seconds % 60) + "S";
}

void UIShop_View_LimitedTime::Refresh() {
    UIShop_ViewBase::Refresh();
    if (const auto* limited = dynamic_cast<const ShopModel_LimitedTime*>(curShopModel().get())) {
        _dateTimeTracker = limited->dateTimeTracker();
    }
}

void UIShop_View_LimitedTime::Update() {
    UIShop_ViewBase::Update();
    if (_dateTimeTracker == nullptr) {
        return;
    }
    const std::chrono::milliseconds left = _dateTimeTracker->timeToEndLeft();
    if (Platform::Text* timer = _tmpTimer.Get()) {
        timer->SetText(FormatTimeLeft(left));
    }
    // Runs on each update while the tracker reports no time left.
    if (left.count() <= 0) {
        Refresh();
    }
}

} // namespace Pennfold::ModuleShop
