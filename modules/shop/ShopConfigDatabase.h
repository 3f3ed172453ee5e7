#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "modules/shop/ShopConfig.h"
#include "platform/io/RecordType.h"
#include "platform/io/Result.h"

namespace Pennfold::ModuleShop {

// The shop's catalogue: the two limited-time bundles, the remove-ads entry, the coin packs and
// the boosters. Shipped as content ("configs/shopconfigs.json"); the prices are the store's.
class ShopConfigDatabase {
public:
    static constexpr const char* ContentPath = "configs/shopconfigs";

    ShopConfigDatabase() = default;
    ShopConfigDatabase(ShopConfig_BundleItems_LimitedTime bundle,
                       ShopConfig_BundleItems_NoAds_LimitedTime noAdsBundle, ShopConfig_RemoveAds removeAds,
                       std::vector<ShopConfig_CoinPack> coinPacks, std::vector<ShopConfig_Booster> boosters);
    // A copy has the entries and is not initialised: its flattened list would point into the
    // original.
    ShopConfigDatabase(const ShopConfigDatabase& other);
    ShopConfigDatabase& operator=(const ShopConfigDatabase& other);

    const ShopConfig_BundleItems_LimitedTime& shopConfig_BundleItems_LimitedTime() const {
        return _shopConfig_BundleItems_LimitedTime;
    }
    const ShopConfig_BundleItems_NoAds_LimitedTime& shopConfig_BundleItems_NoAds_LimitedTime() const {
        return _shopConfig_BundleItems_NoAds_LimitedTime;
    }
    const ShopConfig_RemoveAds& shopConfig_RemoveAds() const { return _shopConfig_RemoveAds; }
    const std::vector<ShopConfig_CoinPack>& shopConfig_CoinPacks() const { return _shopConfig_CoinPacks; }
    const std::vector<ShopConfig_Booster>& shopConfig_Boosters() const { return _shopConfig_Boosters; }

    // Once per run: the flattened catalogue, in this order: the bundle, the no-ads bundle, the
    // remove-ads entry, the coin packs, the boosters. Later calls do nothing.
    void Init();
    bool isInitialized() const { return _isInitialized; }
    // Empty until Init; the entries live in this database.
    const std::vector<const ShopConfigBase*>& allConfigs() const { return _allConfigs; }

    // Reads the shipped catalogue. A file that cannot be read, a value of the wrong kind, an
    // entry without a product id or with one that another entry has, a help or currency type
    // that does not exist, an amount below 1 or a negative window fails the load with a message
    // naming the entry (also written to the log).
    static Platform::ValueResult<std::shared_ptr<ShopConfigDatabase>>
    Load(std::string_view relativePath = ContentPath);
    static Platform::ValueResult<std::shared_ptr<ShopConfigDatabase>> FromText(std::string_view text,
                                                                               std::string_view sourceName);

private:
    PLATFORM_RECORD_ACCESS(ShopConfigDatabase);

    // The first fault of the catalogue's entries; empty when there is none.
    std::string Fault() const;

    ShopConfig_BundleItems_LimitedTime _shopConfig_BundleItems_LimitedTime;
    ShopConfig_BundleItems_NoAds_LimitedTime _shopConfig_BundleItems_NoAds_LimitedTime;
    ShopConfig_RemoveAds _shopConfig_RemoveAds;
    std::vector<ShopConfig_CoinPack> _shopConfig_CoinPacks;
    std::vector<ShopConfig_Booster> _shopConfig_Boosters;
    bool _isInitialized = false;
    std::vector<const ShopConfigBase*> _allConfigs;
};

PLATFORM_RECORD(ShopConfigDatabase, "Pennfold.ModuleShop.ShopConfigDatabase",
                FIELD(_shopConfig_BundleItems_LimitedTime), FIELD(_shopConfig_BundleItems_NoAds_LimitedTime),
                FIELD(_shopConfig_RemoveAds), FIELD(_shopConfig_CoinPacks), FIELD(_shopConfig_Boosters))

} // namespace Pennfold::ModuleShop
