/*
 * Declares the shop's section header, which remembers the catalogue it was set up with and shows
 * its name in a text component. Bind the text before DoInit, as binding it later writes nothing.
 */
#pragma once

#include "modules/shop/ShopEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Pennfold::ModuleShop {

// A section header of the shop screen: "REMOVE ADS", "BUNDLE", "COIN" or "BOOSTER".
class UI_ShopCatalogueView : public Platform::Component {
public:
    void SetTmpCatalogueName(Platform::Text* value) {
        _tmpCatalogueName = Platform::Ref<Platform::Text>(value);
    }
    Platform::Text* tmpCatalogueName() const { return _tmpCatalogueName.Get(); }
    ShopCatalogue shopCatalogue() const { return _shopCatalogue; }

    static std::string CatalogueName(ShopCatalogue shopCatalogue);
    void DoInit(ShopCatalogue shopCatalogue);

private:
    Platform::Ref<Platform::Text> _tmpCatalogueName;
    // Reads as Bundle until DoInit has run.
    ShopCatalogue _shopCatalogue = ShopCatalogue::Bundle;
};

} // namespace Pennfold::ModuleShop
