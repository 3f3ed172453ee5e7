/*
 * Filters the product list in one pass, so that shipped lists and lists given in code both end up
 * with unique, non-empty ids in their original order.
 */
#include "platform/sdk/store/DesktopStoreSettings.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/ContentSettings.h"

namespace Platform::Sdk {

DesktopStoreSettings DesktopStoreSettings::Load() {
    return Checked(LoadContentSettings<DesktopStoreSettings>(ContentPath, "Store"));
}

DesktopStoreSettings DesktopStoreSettings::Checked(DesktopStoreSettings settings) {
    std::vector<DesktopStoreProduct> kept;
    for (std::size_t i = 0; i < settings.products.size(); ++i) {
        DesktopStoreProduct& product = settings.products[i];
        // Numbers count from 1 over the list as given, including entries left out: for the ids "",
        // "a", "a" the log names #1 and #3, and one product is kept.
        const std::string entry = std::string(ContentPath) + ": product #" + std::to_string(i + 1);
        if (product.id.empty()) {
            Log::Error("[Store] " + entry + " has no id; it is left out");
            continue;
        }
        auto same = [&product](const DesktopStoreProduct& other) { return other.id == product.id; };
        if (std::any_of(kept.begin(), kept.end(), same)) {
            Log::Error("[Store] " + entry + " repeats the id " + product.id + "; the first one stands");
            continue;
        }
        kept.push_back(std::move(product));
    }
    settings.products = std::move(kept);
    return settings;
}

} // namespace Platform::Sdk
