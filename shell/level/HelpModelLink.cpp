/*
 * Forwards each call of the gameplay side's interface to the help model passed in; the link holds
 * no state, so one instance can serve several models.
 */
#include "shell/level/HelpModelLink.h"

#include <utility>

#include "modules/help/HelpModel.h"

Pennfold::ModuleHelp::HelpType HelpModelLink::HelpTypeOf(const HelpModel& helpModel) const {
    return helpModel.helpType();
}

void HelpModelLink::SetGetHelpable(HelpModel& helpModel, std::function<bool()> getHelpable) {
    helpModel.SetGetHelpable(std::move(getHelpable));
}

void HelpModelLink::OnUseHelpSuccess(HelpModel& helpModel) {
    helpModel.OnUseHelpSuccess();
}

void HelpModelLink::FireEventRefresh(HelpModel& helpModel) {
    helpModel.FireEventRefresh();
}
