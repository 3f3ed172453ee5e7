#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "foundation/services/GameServicesBase.h"
#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyModel.h"
#include "modules/currency/CurrencyRuntimeData.h"

namespace Pennfold::ModuleCurrency {

// The coin service: at start-up it adds the saved rows a new player lacks, builds one model per
// configured currency and publishes them; afterwards it changes amounts on request and saves the
// whole save record after every change. Amounts stay within 0 and the 32-bit maximum.
class CurrencyManager : public Tovrik::GameInitializer::GameServicesBase {
public:
    using ModelList = CurrencyRuntimeData::ModelList;

    float GetProgress() const override { return _curInitProgress; }

    // Scene settings.
    void SetConfigDatabase(std::shared_ptr<const CurrencyConfigDatabase> value) {
        _configDatabase = std::move(value);
    }
    void SetRuntimeData(std::shared_ptr<CurrencyRuntimeData> value) { _runtimeData = std::move(value); }
    const std::shared_ptr<CurrencyRuntimeData>& runtimeData() const { return _runtimeData; }

    // None when no model has that type.
    std::shared_ptr<CurrencyModel> GetCurrencyModel(CurrencyType currencyType) const;
    // None for a model this manager did not build.
    const CurrencyConfig* GetCurrencyConfig(const CurrencyModel* model) const;
    // The model's saved row; none for a model this manager did not build (or without a record).
    CurrencyData* GetCurrencyData(const CurrencyModel* model) const;

    // The unchecked change, any sign, no permission test: the amount stops at 0 below and at the
    // 32-bit maximum above, then the model's OnRefresh runs and the record is saved.
    void CurrencyAdd(CurrencyType currencyType, std::int32_t value);
    void CurrencyAdd(CurrencyModel* model, std::int32_t value);
    void CurrencySubstract(CurrencyModel* model, std::int32_t value);
    void DoSaveUserData();

protected:
    Platform::Task<void> TaskLoadService(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;
    Platform::Task<void>
    TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                           std::vector<Platform::Ref<GameServicesBase>> waitForServices) override;
    Platform::Task<void> OnSuccess(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> OnError(Platform::CancellationToken cancelToken, std::string errorMessage) override;

private:
    // A model's configuration and the position of its row in the saved list. Rows are appended,
    // never removed, so the position stays valid; it is checked on every read all the same.
    struct ModelEntry {
        CurrencyConfig config;
        std::size_t rowIndex = 0;
    };

    void ApplyChange(CurrencyModel* model, std::int64_t delta);

    std::shared_ptr<const CurrencyConfigDatabase> _configDatabase;
    std::shared_ptr<CurrencyRuntimeData> _runtimeData;
    std::map<const CurrencyModel*, ModelEntry> _modelDataDict;
    std::map<CurrencyType, std::shared_ptr<CurrencyModel>> _modelByTypeDict;
    // Keeps the models the maps are keyed by alive for as long as the maps hold them.
    ModelList _models;
    float _curInitProgress = 0;
};

} // namespace Pennfold::ModuleCurrency
