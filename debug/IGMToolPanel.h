#pragma once

#include <memory>

#include "debug/XolGMData.h"

namespace Platform {
class GameObject;
}

namespace Tovrik::ModuleGMTool2 {

// What the host needs of its panel: the scene object whose active flag is the panel's
// visibility, the one-time build (which loads the stored switches) and the record it edits.
class IGMToolPanel {
public:
    virtual ~IGMToolPanel() = default;

    virtual Platform::GameObject& PanelObject() = 0;
    virtual void DoUIInit() = 0;
    virtual std::shared_ptr<XolGMData> PanelData() const = 0;
};

} // namespace Tovrik::ModuleGMTool2
