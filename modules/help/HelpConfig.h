#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "modules/help/HelpType.h"
#include "platform/io/RecordType.h"

namespace Pennfold::ModuleHelp {

// One help as the shipped configuration lists it. A disabled entry gets no model and no row.
class HelpConfig {
public:
    HelpConfig() = default;
    HelpConfig(HelpType helpType, std::string helpName, std::string icon, std::int32_t helpCount,
               bool isEnable)
        : _helpType(helpType), _helpName(std::move(helpName)), _icon(std::move(icon)), _helpCount(helpCount),
          _isEnable(isEnable) {}

    HelpType helpType() const { return _helpType; }
    const std::string& helpName() const { return _helpName; }
    // The sprite name of the help's icon.
    const std::string& icon() const { return _icon; }
    // The count a new player starts with.
    std::int32_t helpCount() const { return _helpCount; }
    bool isEnable() const { return _isEnable; }

private:
    PLATFORM_RECORD_ACCESS(HelpConfig);

    HelpType _helpType = HelpType::undo;
    std::string _helpName;
    std::string _icon;
    std::int32_t _helpCount = 0;
    bool _isEnable = true;
};

PLATFORM_RECORD(HelpConfig, "Pennfold.ModuleHelp.HelpConfig", FIELD(_helpType), FIELD(_helpName),
                FIELD(_icon), FIELD(_helpCount), FIELD(_isEnable))

} // namespace Pennfold::ModuleHelp
