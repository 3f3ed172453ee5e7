#pragma once

#include <functional>

#include "modules/help/HelpType.h"

namespace Pennfold::ModuleHelp {
class HelpModel;
}

namespace Pennfold::Gameplay {

// The four things the controller does to a help module's model. The help module is linked after
// gameplay, so the shell hands in an implementation that makes the calls; without one the
// controller leaves the models alone.
class IHelpModelLink {
public:
    using HelpModel = ModuleHelp::HelpModel;

    virtual ~IHelpModelLink() = default;
    virtual ModuleHelp::HelpType HelpTypeOf(const HelpModel& helpModel) const = 0;
    virtual void SetGetHelpable(HelpModel& helpModel, std::function<bool()> getHelpable) = 0;
    virtual void OnUseHelpSuccess(HelpModel& helpModel) = 0;
    virtual void FireEventRefresh(HelpModel& helpModel) = 0;
};

} // namespace Pennfold::Gameplay
