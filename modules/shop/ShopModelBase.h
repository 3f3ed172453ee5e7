#pragma once

#include <memory>
#include <string>

#include "modules/shop/ShopConfig.h"
#include "modules/shop/ShopEnums.h"
#include "modules/shop/ShopUserData.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleShop {

class ShopManager;

// One catalogue entry as the screens see it: its product, its price in the store, whether it can
// be bought now, and its purchase. Its saved row is asked from the owning manager at every read,
// so a model whose manager is gone reads as having none.
class ShopModelBase {
public:
    ShopModelBase(ShopManager* shopManager, std::shared_ptr<const ShopConfigBase> shopConfig);
    virtual ~ShopModelBase() = default;
    ShopModelBase(const ShopModelBase&) = delete;
    ShopModelBase& operator=(const ShopModelBase&) = delete;

    // Raised after a purchase of the entry.
    Platform::Event<> OnRefresh;

    ShopManager* shopManager() const { return _shopManager.Get(); }
    // The saved row; none for a model its manager did not build (or once the manager is gone).
    const ShopData* shopData() const;
    const ShopConfigBase& shopConfig() const { return *_shopConfig; }
    // The template key of the entry's view.
    const std::string& shopViewPrefab() const { return _shopConfig->shopViewPrefab(); }

    virtual const std::string& ID() const { return _shopConfig->ID(); }
    virtual ShopCatalogue shopCatalogue() const { return _shopConfig->shopCatalogue(); }
    virtual ShopType shopType() const { return _shopConfig->shopType(); }
    virtual ShopConsumableType shopConsumableType() const { return _shopConfig->shopConsumableType(); }
    // The store's price text, asked at every read (empty while the store does not know it).
    virtual std::string price() const;
    // A consumable always; a non-consumable until it has been bought.
    virtual bool isPurchasable() const;
    // Buys through the owning manager.
    virtual void Purchase();
    // Raises OnRefresh.
    virtual void OnPurchaseSucceed();

protected:
    bool IsPurchased() const;

private:
    Platform::Ref<ShopManager> _shopManager;
    std::shared_ptr<const ShopConfigBase> _shopConfig;
};

// An entry sold without a window.
class ShopModel : public ShopModelBase {
public:
    using ShopModelBase::ShopModelBase;
};

} // namespace Pennfold::ModuleShop
