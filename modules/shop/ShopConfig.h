/*
 * Describes the shop's catalogue entries as a small class hierarchy. The base holds the product id
 * and view key, further layers add the time window and the bundled helps, and the section, type
 * and consumability are fixed by class. Only the final classes are registered as records, and each
 * lists its inherited fields by name, so a field added to a base has to be added to those lists as
 * well. Code with a base pointer can ask for the classification, but needs a more derived type to
 * reach the items.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modules/shop/ShopEnums.h"
#include "modules/shop/ShopItemConfig.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleShop {

// One entry of the shop's catalogue: the store product it sells and the template of its view on
// the shop screen; the kind of entry says its section, type and whether it is bought once.
class ShopConfigBase {
public:
    // Virtual, so that an entry can be destroyed through a base pointer.
    virtual ~ShopConfigBase() = default;

    // The store product id.
    const std::string& ID() const { return _ID; }
    // The template key of the entry's view.
    const std::string& shopViewPrefab() const { return _shopViewPrefab; }

    // These three answers come from the entry's class and are not record fields, so the content
    // file cannot change them.
    virtual ShopCatalogue shopCatalogue() const = 0;
    virtual ShopType shopType() const = 0;
    virtual ShopConsumableType shopConsumableType() const = 0;

protected:
    // Leaves both strings empty for the record reader to fill; an id that is still empty
    // afterwards is refused by ShopConfigDatabase::Fault.
    ShopConfigBase() = default;
    ShopConfigBase(std::string id, std::string shopViewPrefab)
        : _ID(std::move(id)), _shopViewPrefab(std::move(shopViewPrefab)) {}
    // Protected copying lets the final classes be copied whole while outside code cannot slice an
    // entry down to its base. Declaring these also leaves the base without a move constructor, so
    // moving an entry still copies its two strings.
    ShopConfigBase(const ShopConfigBase&) = default;
    ShopConfigBase& operator=(const ShopConfigBase&) = default;

    // Protected and not private, since the records of the derived classes name these fields.
    std::string _ID;
    std::string _shopViewPrefab;
};

// An entry sold only within a window that opens at the player's first start.
class ShopConfig_LimitedTime : public ShopConfigBase {
public:
    // The window's length in seconds, counted from the first start.
    std::int32_t limitedTimeInSeconds() const { return _limitedTimeInSeconds; }

protected:
    ShopConfig_LimitedTime() = default;
    ShopConfig_LimitedTime(std::string id, std::string shopViewPrefab, std::int32_t limitedTimeInSeconds)
        : ShopConfigBase(std::move(id), std::move(shopViewPrefab)),
          _limitedTimeInSeconds(limitedTimeInSeconds) {}

    // In seconds, so 86400 gives a window of one day. ShopConfigDatabase::Fault accepts 0 and
    // refuses a negative value.
    std::int32_t _limitedTimeInSeconds = 0;
};

// What both limited-time bundles are: helps, bought once, in the bundle section.
class ShopConfig_BundleItemsBase : public ShopConfig_LimitedTime {
public:
    // May be empty: the catalogue check looks at each item present but does not demand one.
    const std::vector<ShopItemConfig_Help>& bundleHelpItems() const { return _bundleHelpItems; }

    // Both bundles give the same three answers, so telling them apart takes the concrete type or
    // the product id.
    ShopCatalogue shopCatalogue() const override { return ShopCatalogue::Bundle; }
    ShopType shopType() const override { return ShopType::LimitedBundleItems; }
    ShopConsumableType shopConsumableType() const override { return ShopConsumableType::nonConsumable; }

protected:
    ShopConfig_BundleItemsBase() = default;
    ShopConfig_BundleItemsBase(std::string id, std::string shopViewPrefab, std::int32_t limitedTimeInSeconds,
                               std::vector<ShopItemConfig_Help> bundleHelpItems)
        : ShopConfig_LimitedTime(std::move(id), std::move(shopViewPrefab), limitedTimeInSeconds),
          _bundleHelpItems(std::move(bundleHelpItems)) {}

    // Fault messages number the items by their position in this list, counted from 1.
    std::vector<ShopItemConfig_Help> _bundleHelpItems;
};

// The limited-time bundle of helps.
class ShopConfig_BundleItems_LimitedTime final : public ShopConfig_BundleItemsBase {
public:
    // Needed because the database is default-constructed first and filled from JSON afterwards.
    ShopConfig_BundleItems_LimitedTime() = default;
    ShopConfig_BundleItems_LimitedTime(std::string id, std::string shopViewPrefab,
                                       std::int32_t limitedTimeInSeconds,
                                       std::vector<ShopItemConfig_Help> bundleHelpItems)
        : ShopConfig_BundleItemsBase(std::move(id), std::move(shopViewPrefab), limitedTimeInSeconds,
                                     std::move(bundleHelpItems)) {}

private:
    PLATFORM_RECORD_ACCESS(ShopConfig_BundleItems_LimitedTime);
};

// All four fields are inherited; they are listed here because the base classes have no records of
// their own.
PLATFORM_RECORD(ShopConfig_BundleItems_LimitedTime, "Pennfold.ModuleShop.ShopConfig_BundleItems_LimitedTime",
                FIELD(_ID), FIELD(_shopViewPrefab), FIELD(_limitedTimeInSeconds), FIELD(_bundleHelpItems))

// The limited-time bundle of helps that also removes the advertisements.
class ShopConfig_BundleItems_NoAds_LimitedTime final : public ShopConfig_BundleItemsBase {
public:
    // Nothing in the fields says that advertisements are removed; only the separate type sets this
    // entry apart from the plain bundle.
    ShopConfig_BundleItems_NoAds_LimitedTime() = default;
    ShopConfig_BundleItems_NoAds_LimitedTime(std::string id, std::string shopViewPrefab,
                                             std::int32_t limitedTimeInSeconds,
                                             std::vector<ShopItemConfig_Help> bundleHelpItems)
        : ShopConfig_BundleItemsBase(std::move(id), std::move(shopViewPrefab), limitedTimeInSeconds,
                                     std::move(bundleHelpItems)) {}

private:
    PLATFORM_RECORD_ACCESS(ShopConfig_BundleItems_NoAds_LimitedTime);
};

// The same field list as the plain bundle's under another record name, so a change to the shared
// fields has to be made in both.
PLATFORM_RECORD(ShopConfig_BundleItems_NoAds_LimitedTime,
                "Pennfold.ModuleShop.ShopConfig_BundleItems_NoAds_LimitedTime", FIELD(_ID),
                FIELD(_shopViewPrefab), FIELD(_limitedTimeInSeconds), FIELD(_bundleHelpItems))

// The removal of the advertisements.
class ShopConfig_RemoveAds final : public ShopConfigBase {
public:
    ShopConfig_RemoveAds() = default;
    ShopConfig_RemoveAds(std::string id, std::string shopViewPrefab)
        : ShopConfigBase(std::move(id), std::move(shopViewPrefab)) {}

    ShopCatalogue shopCatalogue() const override { return ShopCatalogue::RemoveAds; }
    // Normal because the entry has no time window, although like the bundles it is bought once.
    ShopType shopType() const override { return ShopType::Normal; }
    ShopConsumableType shopConsumableType() const override { return ShopConsumableType::nonConsumable; }

private:
    PLATFORM_RECORD_ACCESS(ShopConfig_RemoveAds);
};

// Only the two base fields: the entry carries no items, which is why the catalogue check passes an
// empty item list for it.
PLATFORM_RECORD(ShopConfig_RemoveAds, "Pennfold.ModuleShop.ShopConfig_RemoveAds", FIELD(_ID),
                FIELD(_shopViewPrefab))

// A pack of coins, bought again and again.
class ShopConfig_CoinPack final : public ShopConfigBase {
public:
    ShopConfig_CoinPack() = default;
    ShopConfig_CoinPack(std::string id, std::string shopViewPrefab, ShopItemConfig_Coin config_Coin)
        : ShopConfigBase(std::move(id), std::move(shopViewPrefab)), _config_Coin(std::move(config_Coin)) {}

    // One item and not a list, so a pack carries a single amount of a single currency; both are
    // checked when the catalogue is loaded.
    const ShopItemConfig_Coin& config_Coin() const { return _config_Coin; }

    ShopCatalogue shopCatalogue() const override { return ShopCatalogue::Coin; }
    ShopType shopType() const override { return ShopType::Normal; }
    ShopConsumableType shopConsumableType() const override { return ShopConsumableType::consumable; }

private:
    PLATFORM_RECORD_ACCESS(ShopConfig_CoinPack);

    ShopItemConfig_Coin _config_Coin;
};

// The coin item is a single nested value where the bundles keep a list, so the two shapes are not
// interchangeable in the content file.
PLATFORM_RECORD(ShopConfig_CoinPack, "Pennfold.ModuleShop.ShopConfig_CoinPack", FIELD(_ID),
                FIELD(_shopViewPrefab), FIELD(_config_Coin))

// A pack of one help (a booster), bought again and again.
class ShopConfig_Booster final : public ShopConfigBase {
public:
    ShopConfig_Booster() = default;
    ShopConfig_Booster(std::string id, std::string shopViewPrefab, ShopItemConfig_Help config_Help)
        : ShopConfigBase(std::move(id), std::move(shopViewPrefab)), _config_Help(std::move(config_Help)) {}

    // Several boosters may carry the same help type, for example in different amounts, as long as
    // their product ids differ.
    const ShopItemConfig_Help& config_Help() const { return _config_Help; }

    // Kept apart from the bundles although both hold helps: a booster has no window and can be
    // bought again.
    ShopCatalogue shopCatalogue() const override { return ShopCatalogue::Booster; }
    ShopType shopType() const override { return ShopType::Normal; }
    ShopConsumableType shopConsumableType() const override { return ShopConsumableType::consumable; }

private:
    PLATFORM_RECORD_ACCESS(ShopConfig_Booster);

    ShopItemConfig_Help _config_Help;
};

PLATFORM_RECORD(ShopConfig_Booster, "Pennfold.ModuleShop.ShopConfig_Booster", FIELD(_ID),
                FIELD(_shopViewPrefab), FIELD(_config_Help))

} // namespace Pennfold::ModuleShop
