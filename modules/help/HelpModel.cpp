/*
 * Answers questions about one help by asking the manager for its configuration or saved row at
 * that moment, and passes actions on to the manager, which changes the row and calls
 * FireEventRefresh back on the model. Once the manager is gone, the readers return fallback values
 * and the actions do nothing.
 */
#include "modules/help/HelpModel.h"

#include "modules/help/HelpManager.h"

namespace Pennfold::ModuleHelp {

HelpModel::HelpModel(HelpManager* helpManager) : _helpManager(helpManager) {}

const HelpConfig* HelpModel::helpConfig() const {
    HelpManager* manager = _helpManager.Get();
    return manager == nullptr ? nullptr : manager->GetHelpConfig(this);
}

const HelpData* HelpModel::helpData() const {
    HelpManager* manager = _helpManager.Get();
    return manager == nullptr ? nullptr : manager->GetHelpData(this);
}

HelpType HelpModel::helpType() const {
    const HelpConfig* config = helpConfig();
    // Here undo is only a fallback; check helpConfig() for null to tell it from a real undo help.
    return config == nullptr ? HelpType::undo : config->helpType();
}

std::string HelpModel::helpName() const {
    const HelpConfig* config = helpConfig();
    return config == nullptr ? std::string() : config->helpName();
}

std::string HelpModel::icon() const {
    const HelpConfig* config = helpConfig();
    return config == nullptr ? std::string() : config->icon();
}

std::int32_t HelpModel::helpCount() const {
    const HelpData* data = helpData();
    return data == nullptr ? 0 : data->helpCount();
}

void HelpModel::SetGetHelpable(std::function<bool()> getHelpable) {
    _getHelpable = std::move(getHelpable);
    FireEventRefresh();
}

bool HelpModel::isHelpable() const {
    // The test runs on each call and its answer is not kept, so views learn of a changed answer
    // only through a refresh.
    return _getHelpable ? _getHelpable() : false;
}

void HelpModel::FireEventRefresh() {
    OnRefresh.Invoke();
}

void HelpModel::UseHelp() {
    if (HelpManager* manager = _helpManager.Get()) {
        manager->OnUseHelp(this, false);
    }
}

void HelpModel::OnUseHelpSuccess() {
    if (HelpManager* manager = _helpManager.Get()) {
        manager->OnUseHelpSuccess(this);
    }
}

void HelpModel::AddHelp(std::int32_t value) {
    if (HelpManager* manager = _helpManager.Get()) {
        manager->AddHelp(this, value);
    }
}

} // namespace Pennfold::ModuleHelp
