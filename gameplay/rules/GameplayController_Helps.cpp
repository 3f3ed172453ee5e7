// The help binding: when each help can be used, what the help buttons show, and a help use.

#include "gameplay/rules/GameplayController.h"

#include "gameplay/undo/LERecorder.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/tutorial/TutorialRuntimeData.h"
#include "services/analytics/AnalyticHelper.h"

namespace Pennfold::Gameplay {

bool GameplayController::IsHelpTutorialed(HelpType helpType) const {
    if (!_tutorialRuntimeData) {
        // A controller wired without the tutorial module (the board simulator) does not tie the
        // helps to tutorials.
        return true;
    }
    switch (helpType) {
        case HelpType::undo: return _tutorialRuntimeData->isTutorialed_Help_Undo();
        case HelpType::freezeTime: return _tutorialRuntimeData->isTutorialed_Help_Freeze();
        case HelpType::removeItem: return _tutorialRuntimeData->isTutorialed_Help_UFO();
        default: return true;
    }
}

bool GameplayController::GetHelpable(HelpType helpType) const {
    if (curGameControllerState() != GameController_State::playing) {
        return false;
    }
    switch (helpType) {
        case HelpType::undo: return IsHelpTutorialed(helpType) && LERecorder::undoStack().Count() >= 1;
        case HelpType::addTime: return true;
        case HelpType::freezeTime:
            return IsHelpTutorialed(helpType) && !(_gameControllerRuntimeData && _gameControllerRuntimeData->isFreezeTime());
        case HelpType::removeItem: return IsHelpTutorialed(helpType) && !_curBooster;
        default: return false;
    }
}

void GameplayController::OnHelpModelsChanged(const HelpModelList& helpModels) {
    _helpModels = helpModels;
    if (!_helpModelLink) {
        return;
    }
    // The models live as long as the app: the test holds a handle that reads none once this
    // controller is gone, and then answers false.
    const Platform::Ref<GameplayController> self(this);
    for (const std::shared_ptr<HelpModel>& model : helpModels) {
        if (!model) {
            continue;
        }
        const HelpType helpType = _helpModelLink->HelpTypeOf(*model);
        _helpModelLink->SetGetHelpable(*model, [self, helpType] {
            const GameplayController* controller = self.Get();
            return controller != nullptr && controller->GetHelpable(helpType);
        });
    }
}

void GameplayController::OnHelpModelUse(const std::shared_ptr<HelpModel>& helpModel) {
    if (!helpModel || !_helpModelLink) {
        return;
    }
    const HelpType helpType = _helpModelLink->HelpTypeOf(*helpModel);
    const std::shared_ptr<IHelpModelLink> link = _helpModelLink;
    const bool applied = UseHelp(helpType, [link, helpModel] { link->OnUseHelpSuccess(*helpModel); });
    if (!applied) {
        return;
    }
    ModuleAnalytic::AnalyticHelper* analytics = Analytics();
    if (analytics == nullptr) {
        return;
    }
    const std::int32_t level = curLevelNumber();
    const std::int32_t sub = curLevelSubNumber();
    switch (helpType) {
        case HelpType::undo: analytics->Log_use_undo(level, sub); break;
        case HelpType::freezeTime: analytics->Log_use_freeze(level, sub); break;
        case HelpType::removeItem: analytics->Log_use_ufo(level, sub); break;
        default: break;
    }
}

void GameplayController::DoRefreshHelpModel() {
    OnRefreshHelpModel.Invoke();
    if (!_helpModels) {
        return;
    }
    if (_screens && _screens->HasGamePlay()) {
        _screens->SetHelpButtonsActive(IsHelpTutorialed(HelpType::undo), IsHelpTutorialed(HelpType::freezeTime),
                                       IsHelpTutorialed(HelpType::removeItem));
    }
    if (!_helpModelLink) {
        return;
    }
    // A copy: a refresh handler may hand over a new list.
    const HelpModelList models = *_helpModels;
    for (const std::shared_ptr<HelpModel>& model : models) {
        if (model) {
            _helpModelLink->FireEventRefresh(*model);
        }
    }
}

} // namespace Pennfold::Gameplay
