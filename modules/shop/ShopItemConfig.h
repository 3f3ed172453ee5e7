/*
 * Describes what one catalogue entry hands out: a sprite name and a quantity in a shared base,
 * plus a currency or a help type in the two concrete items. Code that holds only the base can show
 * the icon and the amount, and asks shopItemType() to tell the kinds apart. There are no setters,
 * so values come from a constructor, an assignment or the record access. Each concrete item is
 * registered as a platform record that lists the inherited fields next to its own.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "modules/currency/CurrencyType.h"
#include "modules/help/HelpType.h"
#include "modules/shop/ShopEnums.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleShop {

// What a purchase grants, as the catalogue lists it and the purchase reward screen shows it: an
// icon (a sprite name) and how many.
class ShopItemConfigBase {
public:
    virtual ~ShopItemConfigBase() = default;

    const std::string& icon() const { return _icon; }
    std::int32_t amount() const { return _amount; }
    virtual ShopItemType shopItemType() const = 0;

protected:
    ShopItemConfigBase() = default;
    ShopItemConfigBase(std::string icon, std::int32_t amount) : _icon(std::move(icon)), _amount(amount) {}
    // Copying is protected here so that an item cannot be sliced through the base, while the
    // concrete items stay copyable and can be held by value in a vector.
    ShopItemConfigBase(const ShopItemConfigBase&) = default;
    ShopItemConfigBase& operator=(const ShopItemConfigBase&) = default;

    std::string _icon;
    std::int32_t _amount = 0;
};

// Coins of one currency.
class ShopItemConfig_Coin : public ShopItemConfigBase {
public:
    ShopItemConfig_Coin() = default;
    // Without a currency argument the item falls back to CurrencyType::coin, the same value a
    // default-constructed one starts with.
    ShopItemConfig_Coin(std::string icon, std::int32_t amount,
                        ModuleCurrency::CurrencyType currencyType = ModuleCurrency::CurrencyType::coin)
        : ShopItemConfigBase(std::move(icon), amount), _currencyType(currencyType) {}

    ModuleCurrency::CurrencyType currencyType() const { return _currencyType; }
    ShopItemType shopItemType() const override { return ShopItemType::coins; }

private:
    PLATFORM_RECORD_ACCESS(ShopItemConfig_Coin);

    ModuleCurrency::CurrencyType _currencyType = ModuleCurrency::CurrencyType::coin;
};

PLATFORM_RECORD(ShopItemConfig_Coin, "Pennfold.ModuleShop.ShopItemConfig_Coin", FIELD(_icon), FIELD(_amount),
                FIELD(_currencyType))

// Helps of one type.
class ShopItemConfig_Help : public ShopItemConfigBase {
public:
    ShopItemConfig_Help() = default;
    ShopItemConfig_Help(std::string icon, std::int32_t amount, ModuleHelp::HelpType helpType)
        : ShopItemConfigBase(std::move(icon), amount), _helpType(helpType) {}

    ModuleHelp::HelpType helpType() const { return _helpType; }
    ShopItemType shopItemType() const override { return ShopItemType::itemHelps; }

private:
    PLATFORM_RECORD_ACCESS(ShopItemConfig_Help);

    ModuleHelp::HelpType _helpType = ModuleHelp::HelpType::undo;
};

PLATFORM_RECORD(ShopItemConfig_Help, "Pennfold.ModuleShop.ShopItemConfig_Help", FIELD(_icon), FIELD(_amount),
                FIELD(_helpType))

} // namespace Pennfold::ModuleShop
