/*
 * Gives screens a view of one currency and guards the changes they ask for. Reads go through the
 * manager to the configuration or the saved row, with a fallback when either is absent. Add and
 * Substract check the permission and then the value before handing a signed change to the manager,
 * which writes the row, raises OnRefresh and saves.
 */
#include "modules/currency/CurrencyModel.h"

#include <string>

#include "modules/currency/CurrencyManager.h"
#include "platform/core/Log.h"

namespace Pennfold::ModuleCurrency {

namespace {
std::string TypeName(CurrencyType type) {
    return Platform::EnumTypeOf<CurrencyType>().ToText(static_cast<std::int64_t>(type));
}
} // namespace

CurrencyModel::CurrencyModel(CurrencyManager* currencyManager) : _currencyManager(currencyManager) {}

// The manager looks the model up by its address, so the answer belongs to this very object and not
// to its currency type.
const CurrencyConfig* CurrencyModel::currencyConfig() const {
    CurrencyManager* manager = _currencyManager.Get();
    return manager == nullptr ? nullptr : manager->GetCurrencyConfig(this);
}

CurrencyAdjustableType CurrencyModel::adjustableType() const {
    const CurrencyConfig* config = currencyConfig();
    // Falling back to none means a model without a configuration refuses both guarded changes.
    return config == nullptr ? CurrencyAdjustableType::none : config->adjustableType();
}

const CurrencyData* CurrencyModel::currencyData() const {
    CurrencyManager* manager = _currencyManager.Get();
    return manager == nullptr ? nullptr : manager->GetCurrencyData(this);
}

// With neither row nor configuration the answer is coin, so this result alone does not prove that
// the model is known to a manager.
CurrencyType CurrencyModel::currencyType() const {
    if (const CurrencyData* data = currencyData()) {
        return data->currencyType();
    }
    const CurrencyConfig* config = currencyConfig();
    return config == nullptr ? CurrencyType::coin : config->currencyType();
}

std::int32_t CurrencyModel::amount() const {
    const CurrencyData* data = currencyData();
    return data == nullptr ? 0 : data->amount();
}

// The permission is tested before the value, so a call that breaks both rules logs only the
// missing flag.
void CurrencyModel::Add(std::int32_t value) {
    if (!HasFlag(adjustableType(), CurrencyAdjustableType::add)) {
        Platform::Log::Error("[CurrencyModel] " + TypeName(currencyType()) +
                             "|!adjustableType.HasFlag(CurrencyAdjustableType.add)");
        return;
    }
    // Refusing 0 and below keeps Add from lowering an amount, which the manager's unchecked
    // CurrencyAdd would do with a negative value.
    if (value <= 0) {
        Platform::Log::Error("[CurrencyModel] " + TypeName(currencyType()) +
                             "|Add|value <= 0: " + std::to_string(value));
        return;
    }
    if (CurrencyManager* manager = _currencyManager.Get()) {
        manager->CurrencyAdd(this, value);
    }
}

void CurrencyModel::Substract(std::int32_t value) {
    if (!HasFlag(adjustableType(), CurrencyAdjustableType::substract)) {
        Platform::Log::Error("[CurrencyModel]|" + TypeName(currencyType()) +
                             "|!adjustableType.HasFlag(CurrencyAdjustableType.substract)");
        return;
    }
    if (value <= 0) {
        Platform::Log::Error("[CurrencyModel]|" + TypeName(currencyType()) +
                             "|Substract|value <= 0: " + std::to_string(value));
        return;
    }
    if (CurrencyManager* manager = _currencyManager.Get()) {
        // The value is above 0 here, so its negative fits in 32 bits; the largest, 2147483647,
        // becomes -2147483647.
        manager->CurrencyAdd(this, -value);
    }
}

// Raises the event without changing or saving anything, so listeners can be made to read the
// amount again.
void CurrencyModel::FireEventRefresh() {
    if (!OnRefresh.Empty()) {
        OnRefresh.Invoke(this);
    }
}

} // namespace Pennfold::ModuleCurrency
