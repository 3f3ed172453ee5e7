/*
 * Builds the shop page from the current offer models, one header and one content block per
 * catalogue. Show tears down the previous sections, groups the models, creates a view for each
 * offer and subscribes to each model that got one. Taps go through OnBuyClicked to the model's
 * Purchase, and model refreshes come back to RefreshView, which hides headers with no offer left.
 * The section objects, views and subscriptions belong together and are dropped together by
 * ClearSections.
 */
#include "shell/screens/UIShop.h"

#include <algorithm>

#include "modules/shop/UIShop_ViewBase.h"
#include "modules/shop/UI_ShopCatalogueView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/io/Format.h"
#include "shell/screens/ScreenSounds.h"

using Pennfold::ModuleShop::ShopCatalogue;
using Pennfold::ModuleShop::ShopModelBase;
using Pennfold::ModuleShop::UI_ShopCatalogueView;
using Pennfold::ModuleShop::UIShop_ViewBase;

namespace {

// The last part of a product id ("coinpack1"), naming its view so a script can tap it.
std::string ShortId(const std::string& productId) {
    // "a.b.coinpack1" gives "coinpack1", and an id without a dot is returned whole.
    const std::size_t dot = productId.rfind('.');
    return dot == std::string::npos ? productId : productId.substr(dot + 1);
}

} // namespace

void UIShop::SetElements(Elements elements) {
    _viewContainer = Platform::Ref<Platform::GameObject>(elements.viewContainer);
    _catalogueViewPrefab = std::move(elements.catalogueViewPrefab);
    _shopCatalogueSettings = std::move(elements.shopCatalogueSettings);
    _btnMoreOffers = Platform::Ref<Platform::Button>(elements.btnMoreOffers);
    _btnClose = Platform::Ref<Platform::Button>(elements.btnClose);
}

void UIShop::Awake() {
    BindButton(_btnClose.Get(), [this] { OnBtnCloseClicked(); });
    BindButton(_btnMoreOffers.Get(), [this] { OnBtnMoreOfferClicked(); });
}

// Needed before each rebuild, otherwise the old sections would stand beside the new ones.
void UIShop::ClearSections() {
    for (const Platform::Ref<Platform::GameObject>& object : _sectionObjects) {
        if (Platform::GameObject* section = object.Get()) {
            Platform::Object::Destroy(section);
        }
    }
    _sectionObjects.clear();
    // Unsubscribing has to come before the list is emptied, because the list is the record of
    // which models hold a handler of this popup. A handler left behind would run RefreshView again
    // for every reopening.
    for (const auto& model : _listenedModels) {
        model->OnRefresh.RemoveOwner(this);
    }
    _listenedModels.clear();
    _curCatalogueViews.clear();
    _shopByCatalogueDict.clear();
}

bool UIShop::Show(const Velloc::GUI::GUIParameter& parameter) {
    if (Platform::Button* more = _btnMoreOffers.Get()) {
        more->GetGameObject().SetActive(false);
    }
    ClearSections();

    // Grouped by catalogue, in catalogue order, each group in the models' order.
    std::map<ShopCatalogue, std::vector<std::shared_ptr<ShopModelBase>>> grouped;
    const Pennfold::ModuleShop::ShopModelRuntimeData::ModelList models =
        _shopModelRuntimeData ? _shopModelRuntimeData->allModels()
                              : Pennfold::ModuleShop::ShopModelRuntimeData::ModelList{};
    for (const auto& model : models) {
        // The first model of a catalogue creates its group. Models A, B and C in catalogues 2, 1
        // and 2 become group 1 with B, then group 2 with A and C.
        grouped[model->shopCatalogue()].push_back(model);
    }
    Platform::Log::Info(Platform::Format("[UIShop]Show|allModels.Count:{0}|groupedModels.Count:{1}",
                                         models.size(), grouped.size()));

    Platform::GameObject* container = _viewContainer.Get();
    for (const auto& section : grouped) {
        // Named copies: a lambda may not capture a structured binding on every compiler.
        const ShopCatalogue catalogue = section.first;
        const auto& group = section.second;
        auto settings = std::find_if(
            _shopCatalogueSettings.begin(), _shopCatalogueSettings.end(),
            [catalogue](const ShopCatalogueSettings& s) { return s.shopCatalogue() == catalogue; });
        // A catalogue without a settings entry has no content template, so its offers are left
        // out. Without a container every group is skipped.
        if (settings == _shopCatalogueSettings.end() || container == nullptr) {
            continue;
        }
        const std::string name = UI_ShopCatalogueView::CatalogueName(catalogue);
        Platform::GameObject* header = Platform::Templates::Instantiate(_catalogueViewPrefab, container);
        Platform::GameObject* content = Platform::Templates::Instantiate(settings->contentTF(), container);
        if (header == nullptr || content == nullptr) {
            continue;
        }
        header->SetName("Header " + name);
        header->SetActive(true);
        _sectionObjects.emplace_back(header);
        // Only headers with this component are collected for RefreshView; a header without it
        // stays switched on whatever its offers do.
        if (auto* headerView = header->GetComponent<UI_ShopCatalogueView>()) {
            headerView->DoInit(catalogue);
            _curCatalogueViews.emplace_back(headerView);
        }
        content->SetName("Content " + name);
        content->SetActive(true);
        _sectionObjects.emplace_back(content);
        for (const auto& model : group) {
            Platform::GameObject* viewObject =
                Platform::Templates::Instantiate(model->shopViewPrefab(), content);
            auto* view = viewObject ? viewObject->GetComponent<UIShop_ViewBase>() : nullptr;
            // A missing template and a template without the view component end up here alike. Only
            // this offer is dropped, and the rest of the group is still built.
            if (view == nullptr) {
                Platform::Log::Error("[UIShop]Show|no offer view \"" + model->shopViewPrefab() + "\" for " +
                                     model->ID());
                continue;
            }
            viewObject->SetName(ShortId(model->ID()));
            viewObject->SetActive(true);
            view->Init(model, [this](UIShop_ViewBase* tapped) { OnBuyClicked(tapped); });
            // Filed under the same catalogue the header was initialised with, which is how
            // RefreshView finds the offers of a header.
            _shopByCatalogueDict[catalogue].emplace_back(view);
            // After the view's own refresh: a section whose last offer was just bought loses
            // its header at once.
            model->OnRefresh.Add(static_cast<const Platform::Object*>(this), [this] { RefreshView(); });
            // Remembered so that ClearSections can remove the handler just added.
            _listenedModels.push_back(model);
        }
    }
    // Headers were switched on above without regard to their offers. Running this once all
    // sections exist, and before the base shows the popup, hides those that ended up with nothing
    // to sell.
    RefreshView();
    return GUIBase::Show(parameter);
}

void UIShop::RefreshView() {
    for (const Platform::Ref<UI_ShopCatalogueView>& ref : _curCatalogueViews) {
        UI_ShopCatalogueView* header = ref.Get();
        if (header == nullptr) {
            continue;
        }
        auto views = _shopByCatalogueDict.find(header->shopCatalogue());
        // One active offer is enough to keep the header. If all are inactive or gone, or no view
        // was ever created for the catalogue, it is hidden. The check reads each offer's own
        // active flag, so it also works before the popup is shown.
        const bool anyShown =
            views != _shopByCatalogueDict.end() &&
            std::any_of(views->second.begin(), views->second.end(),
                        [](const Platform::Ref<UIShop_ViewBase>& view) {
                            return view.Get() != nullptr && view.Get()->GetGameObject().ActiveSelf();
                        });
        // The header is set both ways, so it comes back if one of its offers becomes active again.
        header->GetGameObject().SetActive(anyShown);
    }
}

void UIShop::OnBuyClicked(UIShop_ViewBase* view) {
    ScreenSounds::PlayTap(_audioRuntimeData);
    if (view != nullptr && view->curShopModel() != nullptr) {
        view->curShopModel()->Purchase();
    }
    // Covers a purchase that changes the offers at once. One that finishes later reaches
    // RefreshView through the model's OnRefresh.
    RefreshView();
}

void UIShop::OnBtnCloseClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
    Hide(Velloc::GUI::GUIParameter{});
}

void UIShop::OnBtnMoreOfferClicked() {
    ScreenSounds::PlayTap(_audioRuntimeData);
}
