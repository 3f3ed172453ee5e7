/*
 * Holds the saved currency amounts as a plain list of type and amount pairs, and registers the
 * fields of both classes so that record code can read and write them. The list is handed out by
 * mutable reference, so callers change rows in place. Nothing here stops two rows from sharing a
 * type or an amount from going negative.
 */
#pragma once

#include <vector>

#include "foundation/storage/StorageDataBase.h"
#include "modules/currency/CurrencyType.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleCurrency {

// One currency's saved amount; the type is written as its number.
class CurrencyData {
public:
    CurrencyData() = default;
    CurrencyData(CurrencyType currencyType, int amount) : _currencyType(currencyType), _amount(amount) {}

    CurrencyType currencyType() const { return _currencyType; }
    int amount() const { return _amount; }
    void SetAmount(int value) { _amount = value; }

    bool operator==(const CurrencyData&) const = default;

private:
    friend const Platform::RecordType<CurrencyData>& PlatformRecordType(const CurrencyData*);

    CurrencyType _currencyType = CurrencyType::coin;
    int _amount = 0;
};

PLATFORM_RECORD(CurrencyData, "Pennfold.ModuleCurrency.CurrencyData", FIELD(_currencyType), FIELD(_amount))

// The save record's coin section. Rows of types no configuration names stay untouched.
class CurrencyUserData : public Tovrik::DataStorage::StorageDataBase {
public:
    // Adding a row can move the others in memory, so don't keep a reference to a row across an
    // insertion.
    std::vector<CurrencyData>& currencyDatas() { return _currencyDatas; }
    const std::vector<CurrencyData>& currencyDatas() const { return _currencyDatas; }

    // Rows are compared in order: the same amounts listed in another order are unequal.
    bool operator==(const CurrencyUserData& other) const { return _currencyDatas == other._currencyDatas; }

private:
    friend const Platform::RecordType<CurrencyUserData>& PlatformRecordType(const CurrencyUserData*);

    std::vector<CurrencyData> _currencyDatas;
};

PLATFORM_RECORD(CurrencyUserData, "Pennfold.ModuleCurrency.CurrencyUserData", FIELD(_currencyDatas))

} // namespace Pennfold::ModuleCurrency
