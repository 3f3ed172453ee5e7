/*
 * Binds shop entries to their widgets and shows each one only while it can be bought. Init fills
 * in the price and subscribes to the model; a purchase then raises the model's event, Refresh
 * hides the object, and being disabled ends the subscription. The booster and coin views run this
 * shared binding first and then fill in their own icon and amount.
 */
#include "modules/shop/UIShop_ViewBase.h"

#include "platform/core/GameObject.h"

namespace Pennfold::ModuleShop {

void UIShop_ViewBase::Init(std::shared_ptr<ShopModelBase> shopModel, BuyAction onBuyClicked) {
    // Must come before _curShopModel is replaced, or a reused view would stay subscribed to its
    // former model.
    Unsubscribe();
    _curShopModel = std::move(shopModel);
    _onBuyClicked = std::move(onBuyClicked);
    if (_curShopModel == nullptr) {
        return;
    }
    if (Platform::Text* text = _price.Get()) {
        text->SetText(_curShopModel->price());
    }
    // Owned by this view: the subscription goes with it, and Unsubscribe removes exactly it.
    _curShopModel->OnRefresh.Add(static_cast<const Platform::Object*>(this), [this] { Refresh(); });
    // Runs after subscribing, because it may hide the view, and OnDisable can then remove the
    // subscription just added.
    Refresh();
}

void UIShop_ViewBase::Refresh() {
    if (_curShopModel != nullptr) {
        GetGameObject().SetActive(_curShopModel->isPurchasable());
    }
}

void UIShop_ViewBase::OnBtnBuyClicked() {
    if (_onBuyClicked) {
        _onBuyClicked(this);
    }
}

void UIShop_ViewBase::OnDisable() {
    // A view hidden because its entry was bought stops listening.
    Unsubscribe();
}

void UIShop_ViewBase::Unsubscribe() {
    if (_curShopModel != nullptr) {
        _curShopModel->OnRefresh.RemoveOwner(this);
    }
}

void UIShop_View_Booster::Init(std::shared_ptr<ShopModelBase> shopModel, BuyAction onBuyClicked) {
    // The model is passed as a copy and not moved, as it is read again below.
    UIShop_ViewBase::Init(shopModel, std::move(onBuyClicked));
    const auto* booster =
        shopModel ? dynamic_cast<const ShopConfig_Booster*>(&shopModel->shopConfig()) : nullptr;
    if (booster == nullptr) {
        return;
    }
    if (Platform::Image* icon = _icon.Get()) {
        icon->SetSprite(booster->config_Help().icon());
    }
    if (Platform::Text* amount = _tmpAmount.Get()) {
        // An amount of 3 reads "X3".
        amount->SetText("X" + std::to_string(booster->config_Help().amount()));
    }
}

void UIShop_View_Coins::Init(std::shared_ptr<ShopModelBase> shopModel, BuyAction onBuyClicked) {
    UIShop_ViewBase::Init(shopModel, std::move(onBuyClicked));
    const auto* pack =
        shopModel ? dynamic_cast<const ShopConfig_CoinPack*>(&shopModel->shopConfig()) : nullptr;
    // A null model or another kind of entry leaves the icon and the text as they were.
    if (pack == nullptr) {
        return;
    }
    if (Platform::Image* icon = _icon.Get()) {
        icon->SetSprite(pack->config_Coin().icon());
    }
    if (Platform::Text* text = _tmpDescriptions.Get()) {
        text->SetText(std::to_string(pack->config_Coin().amount()) + " COINS");
    }
}

} // namespace Pennfold::ModuleShop
