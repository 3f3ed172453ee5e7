/*
 * Classifies shop entries and their items with four small enumerations. Each registration repeats
 * its enumeration's members, so a new member has to be added in both places.
 */
#pragma once

#include <cstdint>

#include "platform/io/EnumType.h"

namespace Pennfold::ModuleShop {

// The shop screen's sections, in this order.
enum class ShopCatalogue : std::int32_t { Bundle = 0, RemoveAds = 1, Coin = 2, Booster = 3 };

PLATFORM_ENUM(ShopCatalogue, "Pennfold.ModuleShop.ShopCatalogue", ENUM_VALUE(Bundle), ENUM_VALUE(RemoveAds),
              ENUM_VALUE(Coin), ENUM_VALUE(Booster))

enum class ShopType : std::int32_t { Normal = 0, LimitedBundleItems = 1 };

// Among the catalogue classes, the remove-ads entry, coin packs and boosters answer Normal, and
// the two timed bundles answer LimitedBundleItems.
PLATFORM_ENUM(ShopType, "Pennfold.ModuleShop.ShopType", ENUM_VALUE(Normal), ENUM_VALUE(LimitedBundleItems))

// consumable: bought again and again; nonConsumable: bought once.
enum class ShopConsumableType : std::int32_t { consumable = 0, nonConsumable = 1 };

PLATFORM_ENUM(ShopConsumableType, "Pennfold.ModuleShop.ShopConsumableType", ENUM_VALUE(consumable),
              ENUM_VALUE(nonConsumable))

enum class ShopItemType : std::int32_t { coins = 0, itemHelps = 1 };

PLATFORM_ENUM(ShopItemType, "Pennfold.ModuleShop.ShopItemType", ENUM_VALUE(coins), ENUM_VALUE(itemHelps))

} // namespace Pennfold::ModuleShop
