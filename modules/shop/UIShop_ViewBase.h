#pragma once

#include <functional>
#include <memory>
#include <string>

#include "modules/shop/ShopModelBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleShop {

// One shop entry on the shop screen: its store price, shown only while the entry can be bought,
// and its buy button, which hands the view to the screen's buy action. It follows its model's
// OnRefresh while it is active.
class UIShop_ViewBase : public Platform::Component {
public:
    using BuyAction = std::function<void(UIShop_ViewBase* view)>;

    // Template settings.
    void SetPrice(Platform::Text* value) { _price = Platform::Ref<Platform::Text>(value); }

    Platform::Text* price() const { return _price.Get(); }
    const std::shared_ptr<ShopModelBase>& curShopModel() const { return _curShopModel; }

    // Binds the model (its price read once, here) and the buy action, subscribes Refresh once
    // and refreshes.
    virtual void Init(std::shared_ptr<ShopModelBase> shopModel, BuyAction onBuyClicked);
    // Active exactly while the model can be bought.
    virtual void Refresh();
    virtual void OnBtnBuyClicked();

    void OnDisable() override;

private:
    void Unsubscribe();

    Platform::Ref<Platform::Text> _price;
    std::shared_ptr<ShopModelBase> _curShopModel;
    BuyAction _onBuyClicked;
};

// The plain entry: price, visibility and buy.
class UIShop_View : public UIShop_ViewBase {};

// A booster: its help's icon and "X<amount>".
class UIShop_View_Booster : public UIShop_ViewBase {
public:
    void SetIcon(Platform::Image* value) { _icon = Platform::Ref<Platform::Image>(value); }
    void SetTmpAmount(Platform::Text* value) { _tmpAmount = Platform::Ref<Platform::Text>(value); }
    Platform::Text* tmpAmount() const { return _tmpAmount.Get(); }

    void Init(std::shared_ptr<ShopModelBase> shopModel, BuyAction onBuyClicked) override;

private:
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Text> _tmpAmount;
};

// A coin pack: the coin icon and "<amount> COINS".
class UIShop_View_Coins : public UIShop_ViewBase {
public:
    void SetIcon(Platform::Image* value) { _icon = Platform::Ref<Platform::Image>(value); }
    void SetTmpDescriptions(Platform::Text* value) {
        _tmpDescriptions = Platform::Ref<Platform::Text>(value);
    }
    Platform::Text* tmpDescriptions() const { return _tmpDescriptions.Get(); }

    void Init(std::shared_ptr<ShopModelBase> shopModel, BuyAction onBuyClicked) override;

private:
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Text> _tmpDescriptions;
};

} // namespace Pennfold::ModuleShop
