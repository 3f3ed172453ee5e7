/*
 * Holds the shop's purchase history in the player's save as a list of rows, each with a product
 * id, a bought flag and a count. ShopManager adds a row for a catalogue entry that has none and
 * later reaches it by position, so rows must not be reordered or removed while its models are in
 * use. Both types are registered as platform records.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/storage/StorageDataBase.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleShop {

// One store product's saved purchases.
class ShopData {
public:
    ShopData() = default;
    explicit ShopData(std::string id) : _ID(std::move(id)) {}

    const std::string& ID() const { return _ID; }
    bool isPurchased() const { return _isPurchased; }
    int purchasedCount() const { return _purchasedCount; }
    void SetIsPurchased(bool value) { _isPurchased = value; }
    // Stores the value unchecked; the cap at the largest int is applied by ShopManager.
    void SetPurchasedCount(int value) { _purchasedCount = value; }

    bool operator==(const ShopData&) const = default;

private:
    friend const Platform::RecordType<ShopData>& PlatformRecordType(const ShopData*);

    std::string _ID;
    bool _isPurchased = false;
    int _purchasedCount = 0;
};

PLATFORM_RECORD(ShopData, "Pennfold.ModuleShop.ShopData", FIELD(_ID), FIELD(_isPurchased),
                FIELD(_purchasedCount))

// The save record's shop section. Rows of products no longer sold stay untouched.
class ShopUserData : public Tovrik::DataStorage::StorageDataBase {
public:
    std::vector<ShopData>& shopDatas() { return _shopDatas; }
    const std::vector<ShopData>& shopDatas() const { return _shopDatas; }

    // Compares the rows alone, in order: the same rows in another order are unequal.
    bool operator==(const ShopUserData& other) const { return _shopDatas == other._shopDatas; }

private:
    friend const Platform::RecordType<ShopUserData>& PlatformRecordType(const ShopUserData*);

    std::vector<ShopData> _shopDatas;
};

PLATFORM_RECORD(ShopUserData, "Pennfold.ModuleShop.ShopUserData", FIELD(_shopDatas))

} // namespace Pennfold::ModuleShop
