/*
 * Joins a shop entry to a time tracker, which decides together with the saved purchase flag
 * whether the entry is on offer. Construction may start the tracking, and a purchase first
 * refreshes the listeners and then ends it. Without a tracker the window counts as closed.
 */
#include "modules/shop/ShopModel_LimitedTime.h"

#include "modules/shop/ShopManager.h"
#include "platform/core/Log.h"
#include "platform/io/Format.h"

namespace Pennfold::ModuleShop {

ShopModel_LimitedTime::ShopModel_LimitedTime(ShopManager* shopManager,
                                             std::shared_ptr<const ShopConfig_LimitedTime> shopConfig,
                                             std::shared_ptr<DateTimeTracker> dateTimeTracker)
    : ShopModelBase(shopManager, std::move(shopConfig)), _dateTimeTracker(std::move(dateTimeTracker)) {
    // IsInRange() is false for a missing tracker, so this test also guards the dereference below.
    if (shopManager != nullptr && IsInRange()) {
        _dateTimeTracker->StartTrackingTime(*shopManager);
    }
}

bool ShopModel_LimitedTime::isPurchasable() const {
    const ShopConsumableType type = shopConsumableType();
    const bool inRange = IsInRange();
    const bool purchased = IsPurchased();
    Platform::Log::Info(
        Platform::Format("[ShopModel_LimitedTime]{0}|{1}|IsInRangeDateTime:{2}|isPurchased:{3}", ID(),
                         Platform::EnumTypeOf<ShopConsumableType>().ToText(static_cast<std::int64_t>(type)),
                         inRange ? "True" : "False", purchased ? "True" : "False"));
    if (type == ShopConsumableType::nonConsumable && purchased) {
        return false;
    }
    if (type != ShopConsumableType::consumable && type != ShopConsumableType::nonConsumable) {
        return false;
    }
    // A consumable gets here even after a purchase, so it can be bought again while the window is
    // open.
    return inRange;
}

void ShopModel_LimitedTime::OnPurchaseSucceed() {
    ShopModelBase::OnPurchaseSucceed();
    // A model created outside its window never started its tracker, hence the check.
    if (_dateTimeTracker != nullptr && _dateTimeTracker->isTracking()) {
        _dateTimeTracker->StopTracking();
    }
}

} // namespace Pennfold::ModuleShop
