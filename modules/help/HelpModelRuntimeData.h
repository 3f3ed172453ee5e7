#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/singleton/ScriptableRuntimeData.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpType.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleHelp {

class HelpManager;

// The help service's shared state: the manager and its models once the service has started, and
// the use request the gameplay answers.
class HelpModelRuntimeData : public Velloc::Internal::ScriptableRuntimeData {
public:
    using HelpModelList = std::vector<std::shared_ptr<HelpModel>>;

    // A request to apply that help; raised only when its count allows it.
    Platform::Event<const std::shared_ptr<HelpModel>&> OnHelpUse;

    // None until the service has started (and once its object is gone).
    HelpManager* helpManager() const { return _helpManager.Get(); }
    Platform::Event<HelpManager*> OnHelpManagerChanged;
    // Stores and raises, every time.
    void SetHelpManager(HelpManager* value);

    // Every model in configuration order; none until the service has started.
    const HelpModelList* helpModels() const { return _helpModels ? &*_helpModels : nullptr; }
    Platform::Event<const HelpModelList&> OnHelpModelsChanged;
    // Stores and raises, every time.
    void SetHelpModels(HelpModelList value);

    // The registered manager's model of that type; none while no manager is registered.
    std::shared_ptr<HelpModel> GetHelpModel(HelpType helpType) const;
    void FireEventOnHelpUse(const std::shared_ptr<HelpModel>& helpModel) { OnHelpUse.Invoke(helpModel); }

private:
    Platform::Ref<HelpManager> _helpManager;
    std::optional<HelpModelList> _helpModels;
};

} // namespace Pennfold::ModuleHelp
