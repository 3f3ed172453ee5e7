#pragma once

#include <memory>
#include <string>

#include "foundation/time/DateTimeTracker.h"
#include "modules/shop/ShopModelBase.h"

namespace Pennfold::ModuleShop {

// A limited-time bundle: purchasable only inside its window (and, bought once, never again).
// The window is tracked from the model's creation, when that lies inside it, until the bundle is
// bought.
class ShopModel_LimitedTime : public ShopModelBase {
public:
    // Starts the tracker on the manager when now lies in its window.
    ShopModel_LimitedTime(ShopManager* shopManager, std::shared_ptr<const ShopConfig_LimitedTime> shopConfig,
                          std::shared_ptr<DateTimeTracker> dateTimeTracker);

    const std::shared_ptr<DateTimeTracker>& dateTimeTracker() const { return _dateTimeTracker; }

    // Writes "[ShopModel_LimitedTime]ID|type|IsInRangeDateTime:B|isPurchased:B" at every read.
    bool isPurchasable() const override;
    // Raises OnRefresh, then stops the tracker.
    void OnPurchaseSucceed() override;

private:
    bool IsInRange() const { return _dateTimeTracker != nullptr && _dateTimeTracker->IsInRangeDateTime(); }

    std::shared_ptr<DateTimeTracker> _dateTimeTracker;
};

} // namespace Pennfold::ModuleShop
