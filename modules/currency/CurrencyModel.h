#pragma once

#include <cstdint>

#include "modules/currency/CurrencyAdjustableType.h"
#include "modules/currency/CurrencyConfig.h"
#include "modules/currency/CurrencyType.h"
#include "modules/currency/CurrencyUserData.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleCurrency {

class CurrencyManager;

// One currency as the screens see it. It holds no amount of its own: the saved row is the only
// store, and every read goes through the owning manager, so a model the manager no longer knows
// (or whose manager is gone) reads as having no configuration and no row.
class CurrencyModel {
public:
    explicit CurrencyModel(CurrencyManager* currencyManager);
    CurrencyModel(const CurrencyModel&) = delete;
    CurrencyModel& operator=(const CurrencyModel&) = delete;

    // Raised after every change of the amount, with this model.
    Platform::Event<CurrencyModel*> OnRefresh;

    CurrencyManager* currencyManager() const { return _currencyManager.Get(); }
    const CurrencyConfig* currencyConfig() const;
    CurrencyAdjustableType adjustableType() const;
    const CurrencyData* currencyData() const;
    // The saved row's type (the configuration's while there is no row).
    CurrencyType currencyType() const;
    // The saved row's amount; 0 without a row.
    std::int32_t amount() const;

    // The guarded increase: only with the add flag and a value above 0; refusals are logged.
    void Add(std::int32_t value);
    // The guarded decrease: only with the substract flag and a value above 0; refusals are
    // logged. It does not check the balance: the amount stops at 0.
    void Substract(std::int32_t value);
    void FireEventRefresh();

private:
    Platform::Ref<CurrencyManager> _currencyManager;
};

} // namespace Pennfold::ModuleCurrency
