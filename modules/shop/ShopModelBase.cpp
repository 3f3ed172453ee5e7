/*
 * Answers questions about one shop entry by asking the owning manager and the store wrapper, and
 * keeps no purchase state of its own. When the service asked is absent, the row reads as null, the
 * price as empty text and Purchase() does nothing.
 */
#include "modules/shop/ShopModelBase.h"

#include "modules/shop/ShopManager.h"
#include "services/iap/IAPManager.h"

namespace Pennfold::ModuleShop {

ShopModelBase::ShopModelBase(ShopManager* shopManager, std::shared_ptr<const ShopConfigBase> shopConfig)
    : _shopManager(shopManager), _shopConfig(std::move(shopConfig)) {}

const ShopData* ShopModelBase::shopData() const {
    ShopManager* manager = _shopManager.Get();
    return manager == nullptr ? nullptr : manager->GetShopData(this);
}

std::string ShopModelBase::price() const {
    IAPManager* iap = IAPManager::instance();
    return iap == nullptr ? std::string() : iap->GetProductPrice(ID());
}

bool ShopModelBase::IsPurchased() const {
    const ShopData* row = shopData();
    return row != nullptr && row->isPurchased();
}

bool ShopModelBase::isPurchasable() const {
    switch (shopConsumableType()) {
    case ShopConsumableType::consumable:
        return true;
    case ShopConsumableType::nonConsumable:
        // With no saved row to read, IsPurchased() is false and the entry counts as purchasable.
        return !IsPurchased();
    }
    // Reached only by a type that neither case handles, which cannot be bought.
    return false;
}

void ShopModelBase::Purchase() {
    if (ShopManager* manager = _shopManager.Get()) {
        manager->Purchase(this);
    }
}

void ShopModelBase::OnPurchaseSucceed() {
    OnRefresh.Invoke();
}

} // namespace Pennfold::ModuleShop
