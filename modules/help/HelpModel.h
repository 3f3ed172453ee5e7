#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "modules/help/HelpConfig.h"
#include "modules/help/HelpType.h"
#include "modules/help/HelpUserData.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pennfold::ModuleHelp {

class HelpManager;

// One configured help as the buttons and the gameplay see it. The count lives only in the saved
// row; the model reads its configuration and row through the owning manager, so a model whose
// manager is gone reads as having neither.
class HelpModel : public std::enable_shared_from_this<HelpModel> {
public:
    explicit HelpModel(HelpManager* helpManager);
    HelpModel(const HelpModel&) = delete;
    HelpModel& operator=(const HelpModel&) = delete;

    // Raised whenever the count or the availability test changes, or the gameplay asks for a
    // redraw.
    Platform::Event<> OnRefresh;

    HelpManager* helpManager() const { return _helpManager.Get(); }
    const HelpConfig* helpConfig() const;
    const HelpData* helpData() const;
    HelpType helpType() const;
    std::string helpName() const;
    std::string icon() const;
    // The saved count; 0 without a row.
    std::int32_t helpCount() const;

    // The gameplay's availability test; stores it, then raises OnRefresh.
    void SetGetHelpable(std::function<bool()> getHelpable);
    // False while no test is bound.
    bool isHelpable() const;

    void FireEventRefresh();
    // Asks the manager to use this help (the gameplay applies it, or the get-help screen opens).
    void UseHelp();
    // The gameplay applied the help: one fewer.
    void OnUseHelpSuccess();
    void AddHelp(std::int32_t value);

private:
    Platform::Ref<HelpManager> _helpManager;
    std::function<bool()> _getHelpable;
};

} // namespace Pennfold::ModuleHelp
