#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "modules/help/HelpConfig.h"
#include "platform/io/RecordType.h"
#include "platform/io/Result.h"

namespace Pennfold::ModuleHelp {

// The helps of the game; the list order is the order of the models. Shipped as content
// ("configs/helpconfigs.json").
class HelpConfigDatabase {
public:
    static constexpr const char* ContentPath = "configs/helpconfigs";

    HelpConfigDatabase() = default;
    explicit HelpConfigDatabase(std::vector<HelpConfig> helpConfigs) : _helpConfigs(std::move(helpConfigs)) {}

    const std::vector<HelpConfig>& helpConfigs() const { return _helpConfigs; }

    // Reads the shipped configuration. A file that cannot be read, a value of the wrong kind or a
    // type that is no HelpType fails the load with a message naming the entry (also logged).
    static Platform::ValueResult<std::shared_ptr<const HelpConfigDatabase>>
    Load(std::string_view relativePath = ContentPath);
    static Platform::ValueResult<std::shared_ptr<const HelpConfigDatabase>>
    FromText(std::string_view text, std::string_view sourceName);

private:
    PLATFORM_RECORD_ACCESS(HelpConfigDatabase);

    std::vector<HelpConfig> _helpConfigs;
};

PLATFORM_RECORD(HelpConfigDatabase, "Pennfold.ModuleHelp.HelpConfigDatabase", FIELD(_helpConfigs))

} // namespace Pennfold::ModuleHelp
