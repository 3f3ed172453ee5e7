/*
 * Loads the shop catalogue from JSON, refuses it as a whole on the first fault and can flatten it
 * into one list of base pointers. Load fetches the text and passes it to FromText, which fills a
 * new database and then runs Fault on it. A loaded database is not flattened yet: Init has to run
 * before allConfigs has entries. Those pointers aim at the database's own members, so they are not
 * carried over by copying.
 */
#include "modules/shop/ShopConfigDatabase.h"

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/io/ContentFolder.h"
#include "platform/io/JsonRecord.h"

namespace Pennfold::ModuleShop {

namespace {

using Loaded = Platform::ValueResult<std::shared_ptr<ShopConfigDatabase>>;

// Failed loads leave through here, so the log and the caller get the same message. The log line
// comes first because the message is then moved into the result.
Loaded Fail(std::string_view sourceName, const std::string& fault) {
    std::string message = "shop catalogue \"" + std::string(sourceName) + "\": " + fault;
    Platform::Log::Error("[ShopConfigDatabase] Load | FAILED | " + message);
    return Loaded::Failure(std::move(message));
}

// Returns an empty string for an acceptable item. The type checks go by dynamic_cast, so a new
// item class would have only its amount checked until a branch is added for it.
std::string ItemFault(const ShopItemConfigBase& item) {
    if (item.amount() < 1) {
        return "_amount " + std::to_string(item.amount()) + " is below 1";
    }
    if (const auto* help = dynamic_cast<const ShopItemConfig_Help*>(&item)) {
        const auto type = static_cast<std::int64_t>(help->helpType());
        // The type is looked up by number: 4 is revive and passes, while 5 has no name and is
        // refused.
        if (Platform::EnumTypeOf<ModuleHelp::HelpType>().NameOf(type) == nullptr) {
            return "_helpType " + std::to_string(type) + " is not a HelpType";
        }
    }
    if (const auto* coin = dynamic_cast<const ShopItemConfig_Coin*>(&item)) {
        const auto type = static_cast<std::int64_t>(coin->currencyType());
        if (Platform::EnumTypeOf<ModuleCurrency::CurrencyType>().NameOf(type) == nullptr) {
            return "_currencyType " + std::to_string(type) + " is not a CurrencyType";
        }
    }
    return {};
}

} // namespace

ShopConfigDatabase::ShopConfigDatabase(ShopConfig_BundleItems_LimitedTime bundle,
                                       ShopConfig_BundleItems_NoAds_LimitedTime noAdsBundle,
                                       ShopConfig_RemoveAds removeAds,
                                       std::vector<ShopConfig_CoinPack> coinPacks,
                                       std::vector<ShopConfig_Booster> boosters)
    : _shopConfig_BundleItems_LimitedTime(std::move(bundle)),
      _shopConfig_BundleItems_NoAds_LimitedTime(std::move(noAdsBundle)),
      _shopConfig_RemoveAds(std::move(removeAds)), _shopConfig_CoinPacks(std::move(coinPacks)),
      _shopConfig_Boosters(std::move(boosters)) {}

// Delegates to the entry constructor, which leaves the flag and the flattened list at their
// defaults. A new catalogue field has to be added here, in operator= and in Fault.
ShopConfigDatabase::ShopConfigDatabase(const ShopConfigDatabase& other)
    : ShopConfigDatabase(other._shopConfig_BundleItems_LimitedTime,
                         other._shopConfig_BundleItems_NoAds_LimitedTime, other._shopConfig_RemoveAds,
                         other._shopConfig_CoinPacks, other._shopConfig_Boosters) {}

ShopConfigDatabase& ShopConfigDatabase::operator=(const ShopConfigDatabase& other) {
    // Without this test, assigning a database to itself would throw away its flattened list.
    if (this != &other) {
        _shopConfig_BundleItems_LimitedTime = other._shopConfig_BundleItems_LimitedTime;
        _shopConfig_BundleItems_NoAds_LimitedTime = other._shopConfig_BundleItems_NoAds_LimitedTime;
        _shopConfig_RemoveAds = other._shopConfig_RemoveAds;
        _shopConfig_CoinPacks = other._shopConfig_CoinPacks;
        _shopConfig_Boosters = other._shopConfig_Boosters;
        // Assigning the vectors may replace their storage and leave the old pointers dangling, so
        // the list is dropped and Init has to run again.
        _isInitialized = false;
        _allConfigs.clear();
    }
    return *this;
}

void ShopConfigDatabase::Init() {
    if (_isInitialized) {
        return;
    }
    // The assignment starts the list with the three single entries and the loops append the rest:
    // 4 coin packs and 3 boosters give 3 + 4 + 3 = 10 entries.
    _allConfigs = {&_shopConfig_BundleItems_LimitedTime, &_shopConfig_BundleItems_NoAds_LimitedTime,
                   &_shopConfig_RemoveAds};
    // The loop variable has to be a reference, since its address is stored; the address of a copy
    // would dangle after each pass.
    for (const ShopConfig_CoinPack& pack : _shopConfig_CoinPacks) {
        _allConfigs.push_back(&pack);
    }
    for (const ShopConfig_Booster& booster : _shopConfig_Boosters) {
        _allConfigs.push_back(&booster);
    }
    _isInitialized = true;
}

// Checks the entries in the same order as Init lists them and stops at the first fault, so one
// call reports one problem.
std::string ShopConfigDatabase::Fault() const {
    std::set<std::string> ids;
    // Each entry with its name in the file, and the items it grants.
    auto check = [&ids](const ShopConfigBase& entry, const std::string& name,
                        const std::vector<const ShopItemConfigBase*>& items) -> std::string {
        if (entry.ID().empty()) {
            return name + " has no _ID";
        }
        // insert tells whether the id was new. The set is shared by all the checks, so a booster
        // that reuses a coin pack's id is caught too.
        if (!ids.insert(entry.ID()).second) {
            return name + ": _ID " + entry.ID() + " is the product of an earlier entry too";
        }
        // The cast gives null for entries without a window, which skip this test.
        if (const auto* limited = dynamic_cast<const ShopConfig_LimitedTime*>(&entry);
            limited != nullptr && limited->limitedTimeInSeconds() < 0) {
            return name + ": _limitedTimeInSeconds " + std::to_string(limited->limitedTimeInSeconds()) +
                   " is negative";
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (std::string fault = ItemFault(*items[i]); !fault.empty()) {
                return name + ", item #" + std::to_string(i + 1) + ": " + fault;
            }
        }
        return {};
    };
    // Returns pointers into the bundle's own list, so the bundle is taken by reference and has to
    // outlive the result.
    auto bundleItems = [](const ShopConfig_BundleItemsBase& bundle) {
        std::vector<const ShopItemConfigBase*> items;
        for (const ShopItemConfig_Help& item : bundle.bundleHelpItems()) {
            items.push_back(&item);
        }
        return items;
    };
    std::string fault = check(_shopConfig_BundleItems_LimitedTime, "_shopConfig_BundleItems_LimitedTime",
                              bundleItems(_shopConfig_BundleItems_LimitedTime));
    if (fault.empty()) {
        fault = check(_shopConfig_BundleItems_NoAds_LimitedTime, "_shopConfig_BundleItems_NoAds_LimitedTime",
                      bundleItems(_shopConfig_BundleItems_NoAds_LimitedTime));
    }
    if (fault.empty()) {
        fault = check(_shopConfig_RemoveAds, "_shopConfig_RemoveAds", {});
    }
    // Testing fault in the condition skips the loop after an earlier fault and also ends it at the
    // first bad pack.
    for (std::size_t i = 0; fault.empty() && i < _shopConfig_CoinPacks.size(); ++i) {
        fault = check(_shopConfig_CoinPacks[i], "_shopConfig_CoinPacks #" + std::to_string(i + 1),
                      {&_shopConfig_CoinPacks[i].config_Coin()});
    }
    for (std::size_t i = 0; fault.empty() && i < _shopConfig_Boosters.size(); ++i) {
        fault = check(_shopConfig_Boosters[i], "_shopConfig_Boosters #" + std::to_string(i + 1),
                      {&_shopConfig_Boosters[i].config_Help()});
    }
    return fault;
}

Loaded ShopConfigDatabase::Load(std::string_view relativePath) {
    Platform::ValueResult<std::string> text = Platform::ContentFolder::LoadText(relativePath);
    if (!text.ok) {
        return Fail(relativePath, text.message);
    }
    return FromText(text.value, relativePath);
}

// Takes text that is already in memory; sourceName only labels the messages.
Loaded ShopConfigDatabase::FromText(std::string_view text, std::string_view sourceName) {
    // A new object is filled, so on failure it is discarded and the caller gets no half-read
    // catalogue.
    auto database = std::make_shared<ShopConfigDatabase>();
    Platform::JsonReadResult read = Platform::JsonRecord::Read(text, *database);
    if (!read.ok) {
        // parsed separates the two read failures: an object with a value that does not fit, and
        // text that is no JSON object at all.
        return Fail(sourceName, (read.parsed ? "unreadable value: " : "not a JSON object: ") + read.message);
    }
    if (std::string fault = database->Fault(); !fault.empty()) {
        return Fail(sourceName, fault);
    }
    return Loaded::Success(std::move(database));
}

} // namespace Pennfold::ModuleShop
