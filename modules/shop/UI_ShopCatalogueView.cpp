/*
 * Turns a catalogue value into an upper-case heading and writes it to the bound text.
 */
#include "modules/shop/UI_ShopCatalogueView.h"

#include <algorithm>
#include <cctype>

namespace Pennfold::ModuleShop {

std::string UI_ShopCatalogueView::CatalogueName(ShopCatalogue shopCatalogue) {
    // Spelled out because an enumerator's name cannot contain the space.
    if (shopCatalogue == ShopCatalogue::RemoveAds) {
        return "REMOVE ADS";
    }
    std::string name = Platform::EnumTypeOf<ShopCatalogue>().ToText(static_cast<std::int64_t>(shopCatalogue));
    // The unsigned char parameter matters: std::toupper is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

void UI_ShopCatalogueView::DoInit(ShopCatalogue shopCatalogue) {
    _shopCatalogue = shopCatalogue;
    if (Platform::Text* text = _tmpCatalogueName.Get()) {
        text->SetText(CatalogueName(shopCatalogue));
    }
}

} // namespace Pennfold::ModuleShop
