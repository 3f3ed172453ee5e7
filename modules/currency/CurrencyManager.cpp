/*
 * Builds the currency models at start-up and carries out changes to their amounts. TaskInit
 * matches each configured currency with a saved row, adds the rows that are missing, and publishes
 * the models through the runtime data. Later changes all meet in ApplyChange, which writes the
 * row, raises the model's event and saves. Amounts live only in the save record; the manager keeps
 * row positions, so lookups by model give nothing until TaskInit has run.
 */
#include "modules/currency/CurrencyManager.h"

#include <algorithm>
#include <limits>

#include "foundation/log/LogV2.h"
#include "foundation/storage/UserData.h"
#include "platform/core/Tasks.h"

namespace Pennfold::ModuleCurrency {

namespace {

// A new amount: the sum in 64 bits, kept within 0 and the 32-bit maximum so it never wraps.
std::int32_t ClampedAmount(std::int32_t amount, std::int64_t delta) {
    // From 30, a delta of -50 gives -20 and is kept at 0; from 2147483647, a delta of 1 stays at
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(amount) + delta;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// Asked for afresh on each use, so no pointer to the list outlasts a change of the save record.
// Null while no record is loaded.
std::vector<CurrencyData>* SavedRows() {
    UserData* userData = UserData::Static();
    return userData == nullptr ? nullptr : &userData->currencyUserData().currencyDatas();
}

} // namespace

std::shared_ptr<CurrencyModel> CurrencyManager::GetCurrencyModel(CurrencyType currencyType) const {
    auto found = _modelByTypeDict.find(currencyType);
    return found == _modelByTypeDict.end() ? nullptr : found->second;
}

// The pointer leads into the manager's own map and is valid only until TaskInit next clears it.
const CurrencyConfig* CurrencyManager::GetCurrencyConfig(const CurrencyModel* model) const {
    auto found = _modelDataDict.find(model);
    return found == _modelDataDict.end() ? nullptr : &found->second.config;
}

// Finds the row by position, because appending rows may move the list in memory. Use the returned
// pointer at once and do not store it, for the same reason.
CurrencyData* CurrencyManager::GetCurrencyData(const CurrencyModel* model) const {
    auto found = _modelDataDict.find(model);
    std::vector<CurrencyData>* rows = SavedRows();
    if (found == _modelDataDict.end() || rows == nullptr || found->second.rowIndex >= rows->size()) {
        return nullptr;
    }
    return &(*rows)[found->second.rowIndex];
}

// Does nothing when the type has no model, so a grant to an unconfigured currency is dropped
// without a log entry.
void CurrencyManager::CurrencyAdd(CurrencyType currencyType, std::int32_t value) {
    if (std::shared_ptr<CurrencyModel> model = GetCurrencyModel(currencyType)) {
        CurrencyAdd(model.get(), value);
    }
}

void CurrencyManager::CurrencyAdd(CurrencyModel* model, std::int32_t value) {
    ApplyChange(model, value);
}

void CurrencyManager::CurrencySubstract(CurrencyModel* model, std::int32_t value) {
    // Negated in 64 bits: the lowest 32-bit value has no 32-bit opposite.
    ApplyChange(model, -static_cast<std::int64_t>(value));
}

// The one path by which amounts change after start-up. A null model, one this manager did not
// build, or a missing record ends it without an event or a save.
void CurrencyManager::ApplyChange(CurrencyModel* model, std::int64_t delta) {
    CurrencyData* row = GetCurrencyData(model);
    if (row == nullptr) {
        return;
    }
    // The row is written before the event, so handlers that read the model's amount see the new
    // value. The event and the save follow even when clamping left the amount as it was.
    row->SetAmount(ClampedAmount(row->amount(), delta));
    model->OnRefresh.Invoke(model);
    DoSaveUserData();
}

// Writes the whole save record, not just the currency rows; does nothing while no record is
// loaded.
void CurrencyManager::DoSaveUserData() {
    if (UserData* userData = UserData::Static()) {
        userData->SelfSave();
    }
}

// This and the next three overrides add no steps of their own; they pass their arguments on to the
// base service.
Platform::Task<void> CurrencyManager::TaskLoadService(Platform::CancellationToken cancelToken) {
    return GameServicesBase::TaskLoadService(std::move(cancelToken));
}

Platform::Task<void>
CurrencyManager::TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                                        std::vector<Platform::Ref<GameServicesBase>> waitForServices) {
    return GameServicesBase::TaskWaitServicesInited(std::move(cancelToken), std::move(waitForServices));
}

Platform::Task<void> CurrencyManager::OnSuccess(Platform::CancellationToken cancelToken) {
    return GameServicesBase::OnSuccess(std::move(cancelToken));
}

Platform::Task<void> CurrencyManager::OnError(Platform::CancellationToken cancelToken,
                                              std::string errorMessage) {
    return GameServicesBase::OnError(std::move(cancelToken), std::move(errorMessage));
}

// Start-up completes even without a configuration or a save record: the fault is logged, the loop
// has nothing to walk, and an empty model list is published.
Platform::Task<void> CurrencyManager::TaskInit(Platform::CancellationToken cancelToken) {
    static const std::vector<CurrencyConfig> noConfigs;
    // Held for the whole start-up, whatever the scene does with its setting meanwhile.
    const std::shared_ptr<const CurrencyConfigDatabase> database = _configDatabase;
    if (database == nullptr) {
        LogV2::ModuleCurrency::LogError(
            "[CurrencyManager] TaskInit | no currency configuration; no currency models");
    }
    const std::vector<CurrencyConfig>& configs = database != nullptr ? database->defaultConfigs() : noConfigs;

    // The maps are emptied together with the list that owns the models, so no raw pointer key
    // outlives its model when start-up runs again.
    _modelDataDict.clear();
    _modelByTypeDict.clear();
    _models.clear();
    ModelList models;
    bool isAddedRow = false;

    std::vector<CurrencyData>* rows = SavedRows();
    if (rows == nullptr) {
        // Without the save record there is nowhere to keep amounts: no models, so every caller
        // sees "no coin model" and spends or grants nothing.
        LogV2::ModuleCurrency::LogError(
            "[CurrencyManager] TaskInit | no save record loaded; no currency models");
    }
    for (const CurrencyConfig& config : rows != nullptr ? configs : noConfigs) {
        // (rows is set whenever this loop runs.)
        auto row = std::find_if(rows->begin(), rows->end(), [&config](const CurrencyData& data) {
            return data.currencyType() == config.currencyType();
        });
        // The position is worked out before a row is appended, as appending may invalidate the
        // iterator. With 2 rows and no match, the new row lands at position 2.
        std::size_t rowIndex = static_cast<std::size_t>(row - rows->begin());
        if (row == rows->end()) {
            // Only a missing row gets the default amount; an existing one keeps the player's
            // balance.
            rows->emplace_back(config.currencyType(), config.defaultAmount());
            rowIndex = rows->size() - 1;
            isAddedRow = true;
        }
        auto model = std::make_shared<CurrencyModel>(this);
        _modelDataDict[model.get()] = ModelEntry{config, rowIndex};
        // A type listed twice gives two models in the list that share one saved row, and lookup by
        // type returns the first.
        _modelByTypeDict.emplace(config.currencyType(), model); // the first of a type keeps it
        models.push_back(std::move(model));
    }
    // Copies the list because the local one is moved into the runtime data below; both lists share
    // the same models.
    _models = models;

    // One save covers all the rows added above, and none is made when the player lacked nothing.
    if (isAddedRow) {
        DoSaveUserData();
    }
    if (_runtimeData != nullptr) {
        // The manager is set before the models, so a handler of the model change can already reach
        // it through the runtime data.
        _runtimeData->SetCurrencyManager(this);
        _runtimeData->SetAllModels(std::move(models));
    } else {
        LogV2::ModuleCurrency::LogError(
            "[CurrencyManager] TaskInit | no CurrencyRuntimeData; models not published");
    }
    // Progress reads as full from here, but the service is marked initialized only after the wait
    // for the end of the frame.
    _curInitProgress = 1;
    co_await Platform::Tasks::EndOfFrame(cancelToken);
    MarkInitialized();
}

} // namespace Pennfold::ModuleCurrency
