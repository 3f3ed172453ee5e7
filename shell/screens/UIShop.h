#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioRuntimeData_Base.h"
#include "foundation/gui/GUIBase.h"
#include "modules/shop/ShopEnums.h"
#include "modules/shop/ShopModelRuntimeData.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace Pennfold::ModuleShop {
class UIShop_ViewBase;
class UI_ShopCatalogueView;
} // namespace Pennfold::ModuleShop

// The shop screen: every offer of the shop in one scrolling list, in sections by catalogue (in
// catalogue order), each under its header. A tapped offer goes to its model's purchase. It takes
// no parameter record. Each show builds its sections afresh: those of an earlier show are
// removed first, whatever the hide did with them.
class UIShop : public Velloc::GUI::GUIBase {
public:
    // A catalogue the shop has a section for, and the template of that section's content holder.
    class ShopCatalogueSettings {
    public:
        ShopCatalogueSettings(Pennfold::ModuleShop::ShopCatalogue shopCatalogue, std::string contentTF)
            : _shopCatalogue(shopCatalogue), _contentTF(std::move(contentTF)) {}
        Pennfold::ModuleShop::ShopCatalogue shopCatalogue() const { return _shopCatalogue; }
        const std::string& contentTF() const { return _contentTF; }

    private:
        Pennfold::ModuleShop::ShopCatalogue _shopCatalogue;
        std::string _contentTF;
    };

    struct Elements {
        Platform::GameObject* viewContainer = nullptr;
        std::string catalogueViewPrefab;
        std::vector<ShopCatalogueSettings> shopCatalogueSettings;
        Platform::Button* btnMoreOffers = nullptr;
        Platform::Button* btnClose = nullptr;
    };
    void SetElements(Elements elements);
    void SetShopModelRuntimeData(std::shared_ptr<Pennfold::ModuleShop::ShopModelRuntimeData> value) {
        _shopModelRuntimeData = std::move(value);
    }
    void SetAudioRuntimeData(std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> value) {
        _audioRuntimeData = std::move(value);
    }

    bool Show(const Velloc::GUI::GUIParameter& parameter) override;
    // A header is active exactly while one of its section's offers is.
    void RefreshView();
    // Tap sound, the view's model bought, the headers recomputed.
    void OnBuyClicked(Pennfold::ModuleShop::UIShop_ViewBase* view);
    void OnBtnCloseClicked();
    void OnBtnMoreOfferClicked();

    const std::vector<Platform::Ref<Pennfold::ModuleShop::UI_ShopCatalogueView>>& curCatalogueViews() const {
        return _curCatalogueViews;
    }

    void Awake() override;

private:
    void ClearSections();

    std::shared_ptr<Pennfold::ModuleShop::ShopModelRuntimeData> _shopModelRuntimeData;
    Platform::Ref<Platform::GameObject> _viewContainer;
    std::string _catalogueViewPrefab;
    std::vector<ShopCatalogueSettings> _shopCatalogueSettings;
    Platform::Ref<Platform::Button> _btnMoreOffers;
    Platform::Ref<Platform::Button> _btnClose;
    std::shared_ptr<Tovrik::AudioManager::AudioRuntimeData_Base> _audioRuntimeData;
    std::vector<Platform::Ref<Pennfold::ModuleShop::UI_ShopCatalogueView>> _curCatalogueViews;
    std::map<Pennfold::ModuleShop::ShopCatalogue,
             std::vector<Platform::Ref<Pennfold::ModuleShop::UIShop_ViewBase>>>
        _shopByCatalogueDict;
    // Every header and content holder the last show made, to remove at the next.
    std::vector<Platform::Ref<Platform::GameObject>> _sectionObjects;
    // The models whose OnRefresh recomputes the headers.
    Pennfold::ModuleShop::ShopModelRuntimeData::ModelList _listenedModels;
};
