#pragma once

#include <optional>
#include <string>
#include <vector>

#include "debug/panel/GMMember.h"

namespace Tovrik::ModuleGMTool2 {

class GMDataCacher;

// Marks a component as one of the panel's widgets.
class IGMActionable {
public:
    virtual ~IGMActionable() = default;
};

// A widget that runs a marked method of the panel (the method comes bound to the panel).
class IGMMethodAble : public IGMActionable {
public:
    virtual void Binding(const std::string& lable, const GMMethod& methodInfo,
                         const std::vector<std::string>& paramater) = 0;
};

// A widget that shows and edits a marked field of a switches record. methodInvoke is the
// field's callback on the record (none when it has none); paramater holds the mark's parameters
// (a null element where the mark gave none), which a drop-down takes as its options.
class IGMFieldAble : public IGMActionable {
public:
    virtual void Binding(const std::string& lable, GMDataCacher* target, const GMField& fieldInfo,
                         const std::optional<GMMethod>& methodInvoke,
                         const std::vector<std::optional<std::string>>& paramater) = 0;
};

} // namespace Tovrik::ModuleGMTool2
