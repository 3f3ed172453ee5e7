#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "modules/currency/CurrencyConfig.h"
#include "platform/io/RecordType.h"
#include "platform/io/Result.h"

namespace Pennfold::ModuleCurrency {

// The currencies the game has and what a new player starts with; the list order is the order of
// the models. Shipped as content ("configs/currencyconfigs.json").
class CurrencyConfigDatabase {
public:
    static constexpr const char* ContentPath = "configs/currencyconfigs";

    CurrencyConfigDatabase() = default;
    explicit CurrencyConfigDatabase(std::vector<CurrencyConfig> defaultConfigs)
        : _defaultConfigs(std::move(defaultConfigs)) {}

    const std::vector<CurrencyConfig>& defaultConfigs() const { return _defaultConfigs; }

    // Reads the shipped configuration. A file that cannot be read, a value of the wrong kind, a
    // type that is no CurrencyType or flags outside add and substract fail the load with a
    // message naming the entry (also written to the log).
    static Platform::ValueResult<std::shared_ptr<const CurrencyConfigDatabase>>
    Load(std::string_view relativePath = ContentPath);
    static Platform::ValueResult<std::shared_ptr<const CurrencyConfigDatabase>>
    FromText(std::string_view text, std::string_view sourceName);

private:
    PLATFORM_RECORD_ACCESS(CurrencyConfigDatabase);

    std::vector<CurrencyConfig> _defaultConfigs;
};

PLATFORM_RECORD(CurrencyConfigDatabase, "Pennfold.ModuleCurrency.CurrencyConfigDatabase",
                FIELD(_defaultConfigs))

} // namespace Pennfold::ModuleCurrency
