/*
 * Ties one button to one shop entry: enabling finds the entry and subscribes to its refresh event,
 * a refresh shows or hides the button, and a tap starts the purchase.
 */
#include "modules/shop/UI_ShopModelView.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace Pennfold::ModuleShop {

void UI_ShopModelView::SetButton(Platform::Button* value) {
    _button = Platform::Ref<Platform::Button>(value);
    if (value != nullptr) {
        // The click listener holds a Ref and tests it, so a tap after the view is gone does
        // nothing.
        Platform::Ref<UI_ShopModelView> self(this);
        value->OnClick().AddListener([self] {
            if (self) {
                self->OnBtnClicked();
            }
        });
    }
}

void UI_ShopModelView::OnEnable() {
    // A found entry is kept for later enables; a failed search is repeated at the next one.
    if (_shopModel == nullptr) {
        const ShopModelRuntimeData::ModelList none;
        const ShopModelRuntimeData::ModelList& models = _runtimeData ? _runtimeData->allModels() : none;
        auto found =
            std::find_if(models.begin(), models.end(),
                         [this](const std::shared_ptr<ShopModelBase>& model) { return model->ID() == _ID; });
        if (found == models.end()) {
            if (Platform::Button* button = _button.Get()) {
                button->GetGameObject().SetActive(false);
            }
            return;
        }
        _shopModel = *found;
    }
    RegisterEvent(true);
}

void UI_ShopModelView::OnDisable() {
    RegisterEvent(false);
}

void UI_ShopModelView::RegisterEvent(bool value) {
    if (_shopModel == nullptr) {
        return;
    }
    // Removed first, so enabling twice does not leave two subscriptions.
    _shopModel->OnRefresh.RemoveOwner(this);
    if (value) {
        _shopModel->OnRefresh.Add(static_cast<const Platform::Object*>(this), [this] { Refresh(); });
        // Catches up on changes missed while unsubscribed.
        Refresh();
    }
}

void UI_ShopModelView::Refresh() {
    if (Platform::Button* button = _button.Get(); button != nullptr && _shopModel != nullptr) {
        button->GetGameObject().SetActive(_shopModel->isPurchasable());
    }
}

void UI_ShopModelView::OnBtnClicked() {
    if (_shopModel != nullptr) {
        _shopModel->Purchase();
    }
}

} // namespace Pennfold::ModuleShop
