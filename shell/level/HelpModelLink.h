/*
 * Declares the stateless adapter through which gameplay reaches a help model by interface alone,
 * with the caller choosing the model anew on each call.
 */
#pragma once

#include <functional>

#include "gameplay/rules/IHelpModelLink.h"

// The gameplay controller's calls into the help module's models.
class HelpModelLink : public Pennfold::Gameplay::IHelpModelLink {
public:
    Pennfold::ModuleHelp::HelpType HelpTypeOf(const HelpModel& helpModel) const override;
    void SetGetHelpable(HelpModel& helpModel, std::function<bool()> getHelpable) override;
    void OnUseHelpSuccess(HelpModel& helpModel) override;
    void FireEventRefresh(HelpModel& helpModel) override;
};
