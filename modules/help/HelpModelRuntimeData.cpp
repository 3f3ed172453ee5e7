#include "modules/help/HelpModelRuntimeData.h"

#include "modules/help/HelpManager.h"

namespace Pennfold::ModuleHelp {

void HelpModelRuntimeData::SetHelpManager(HelpManager* value) {
    _helpManager = Platform::Ref<HelpManager>(value);
    OnHelpManagerChanged.Invoke(value);
}

void HelpModelRuntimeData::SetHelpModels(HelpModelList value) {
    _helpModels = std::move(value);
    // Raised with a copy, so a handler that publishes another list cannot pull this one away
    // from the handlers still to run.
    const HelpModelList raised = *_helpModels;
    OnHelpModelsChanged.Invoke(raised);
}

std::shared_ptr<HelpModel> HelpModelRuntimeData::GetHelpModel(HelpType helpType) const {
    HelpManager* manager = _helpManager.Get();
    return manager == nullptr ? nullptr : manager->GetHelpModel(helpType);
}

} // namespace Pennfold::ModuleHelp
