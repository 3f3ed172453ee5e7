#pragma once

#include <string>
#include <vector>

#include "platform/io/RecordType.h"

namespace Platform::Sdk {

// One product on the desktop store's shelf: what the confirmation dialog calls it and what it
// costs.
struct DesktopStoreProduct {
    std::string id;
    std::string title;
    std::string price;
};

PLATFORM_RECORD(DesktopStoreProduct, "Platform.Sdk.DesktopStoreProduct", FIELD(id), FIELD(title),
                FIELD(price))

// The desktop store's product list, as shipped in "configs/store" (the store's own side of the
// catalogue: the game registers the ids and their kinds, the store knows titles and prices).
struct DesktopStoreSettings {
    static constexpr const char* ContentPath = "configs/store";

    std::vector<DesktopStoreProduct> products;

    // The shipped list. A missing or broken file is logged and gives an empty list (the store then
    // fails to start, saying why); entries without an id, or with an id listed before, are logged
    // and left out.
    static DesktopStoreSettings Load();
    // The same checks on a list given in code.
    static DesktopStoreSettings Checked(DesktopStoreSettings settings);
};

PLATFORM_RECORD(DesktopStoreSettings, "Platform.Sdk.DesktopStoreSettings", FIELD(products))

} // namespace Platform::Sdk
