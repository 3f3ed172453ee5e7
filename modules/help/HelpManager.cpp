/*
 * Runs the life of the help counts. TaskInit matches each enabled configuration entry to a saved
 * row, builds a model for it and publishes the manager and the models; later changes write the
 * row, refresh the model and save. Using a help takes two steps: OnUseHelp only raises a request,
 * and OnUseHelpSuccess takes one off once the help was applied. With none left, the get-help
 * screen opens instead and its callback adds one. Counts live only in the save record, which is
 * looked up afresh on each access.
 */
#include "modules/help/HelpManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "foundation/gui/GUIParameter.h"
#include "foundation/log/LogV2.h"
#include "foundation/storage/UserData.h"
#include "gameplay/state/GameControllerRuntimeData.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "services/analytics/AnalyticHelperRuntimeData.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/screens/UIHelp_GetHelp.h"

namespace Pennfold::ModuleHelp {

namespace {

// count + delta in 64 bits, kept within the 32-bit range so a count never wraps.
std::int32_t SaturatedCount(std::int32_t count, std::int64_t delta) {
    // Widening before the addition avoids signed overflow: 2147483647 + 1 gives 2147483648 here
    // and is then clamped back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(count) + delta;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string MemberName(HelpType helpType) {
    return Platform::EnumTypeOf<HelpType>().ToText(static_cast<std::int64_t>(helpType));
}

// Points into the record loaded at this moment; null while there is none.
std::vector<HelpData>* SavedRows() {
    UserData* userData = UserData::Static();
    return userData == nullptr ? nullptr : &userData->curHelpUserData().helpDatas();
}

// The screen manager's get-help popup.
void ShowGetHelpPopup(const std::shared_ptr<HelpModel>& helpModel, std::function<void()> onGetHelpSucceed) {
    GUIManager* guiManager = GUIManager::instance();
    if (guiManager == nullptr) {
        LogV2::ModuleHelp::LogError(
            "[HelpManager] OnUseHelp | no screen manager; the get-help screen cannot open");
        return;
    }
    auto data = std::make_shared<UIHelp_GetHelp::Data>(helpModel, std::move(onGetHelpSucceed));
    guiManager->ShowGUI(GUIName::UIHelp_GetHelpHandler, {data});
}

} // namespace

std::shared_ptr<HelpModel> HelpManager::GetHelpModel(HelpType helpType) const {
    auto found = _helpByTypeDict.find(helpType);
    return found == _helpByTypeDict.end() ? nullptr : found->second;
}

// The pointer leads into the map's entry, so it is good only until TaskInit clears the map.
const HelpConfig* HelpManager::GetHelpConfig(const HelpModel* helpModel) const {
    auto found = _helpModel_Config_Data_Dict.find(helpModel);
    return found == _helpModel_Config_Data_Dict.end() ? nullptr : &found->second.config;
}

// Goes by position because appending a row can move the list in memory. The range check covers a
// record that has fewer rows than the one the positions were taken from. Use the result at once;
// don't keep it across a wait or an added row.
HelpData* HelpManager::GetHelpData(const HelpModel* helpModel) const {
    auto found = _helpModel_Config_Data_Dict.find(helpModel);
    std::vector<HelpData>* rows = SavedRows();
    if (found == _helpModel_Config_Data_Dict.end() || rows == nullptr ||
        found->second.rowIndex >= rows->size()) {
        return nullptr;
    }
    return &(*rows)[found->second.rowIndex];
}

// Compares addresses only, so a null or foreign pointer gives null without being dereferenced.
std::shared_ptr<HelpModel> HelpManager::OwnedModel(const HelpModel* helpModel) const {
    auto found = std::find_if(
        _helpModels.begin(), _helpModels.end(),
        [helpModel](const std::shared_ptr<HelpModel>& model) { return model.get() == helpModel; });
    return found == _helpModels.end() ? nullptr : *found;
}

void HelpManager::AddHelp(HelpType helpType, std::int32_t value) {
    if (std::shared_ptr<HelpModel> model = GetHelpModel(helpType)) {
        AddHelp(model.get(), value);
    }
}

// GetHelpData finds no row for a null or foreign model, so the row check also guards the use of
// helpModel below. A negative value lowers the count and may take it below 0.
void HelpManager::AddHelp(HelpModel* helpModel, std::int32_t value) {
    HelpData* row = GetHelpData(helpModel);
    if (row == nullptr) {
        return;
    }
    row->SetHelpCount(SaturatedCount(row->helpCount(), value));
    // Raised after the row is written, so handlers that read the count through the model see the
    // new one.
    helpModel->FireEventRefresh();
    DoSaveUserData();
}

void HelpManager::AddHelpToAll(std::int32_t value) {
    // Walks a copy of the list, so a refresh handler that leads to a change of _helpModels cannot
    // upset the loop, and the models stay alive until it ends.
    for (const std::shared_ptr<HelpModel>& model : HelpModelList(_helpModels)) {
        if (HelpData* row = GetHelpData(model.get())) {
            row->SetHelpCount(SaturatedCount(row->helpCount(), value));
            model->FireEventRefresh();
        }
    }
    // One save covers all the rows.
    DoSaveUserData();
}

void HelpManager::OnUseHelp(HelpModel* helpModel, bool isForce) {
    // Holding a shared pointer keeps the model alive while the handlers or the get-help screen
    // run.
    std::shared_ptr<HelpModel> model = OwnedModel(helpModel);
    HelpData* row = GetHelpData(helpModel);
    if (model == nullptr || row == nullptr) {
        return;
    }
    // A forced use passes even at 0, and OnUseHelpSuccess then leaves the count at 0.
    if (row->helpCount() > 0 || isForce) {
        // The count changes only when the gameplay reports that the help took effect.
        if (_helpModelRuntimeData != nullptr && !_helpModelRuntimeData->OnHelpUse.Empty()) {
            _helpModelRuntimeData->OnHelpUse.Invoke(model);
        }
        return;
    }
    ReportGetHelpOpened(model->helpType());
    ShowGetHelp(model);
}

// Reports nothing without an analytics helper. Without game controller data, the level and
// sub-level are sent as 0.
void HelpManager::ReportGetHelpOpened(HelpType helpType) const {
    ModuleAnalytic::AnalyticHelper* analytics =
        _analyticHelperRuntimeData == nullptr ? nullptr : _analyticHelperRuntimeData->curAnalyticHelper();
    if (analytics == nullptr) {
        return;
    }
    const std::int32_t level = _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelNumber() : 0;
    const std::int32_t subLevel =
        _gameControllerRuntimeData ? _gameControllerRuntimeData->curLevelSubNumber() : 0;
    switch (helpType) {
    case HelpType::undo:
        analytics->Log_use_undo_ads(level, subLevel);
        break;
    case HelpType::freezeTime:
        analytics->Log_use_freeze_ads(level, subLevel);
        break;
    case HelpType::removeItem:
        analytics->Log_use_ufo_ads(level, subLevel);
        break;
    // These two types send no event.
    case HelpType::addTime:
    case HelpType::revive:
        break;
    }
}

void HelpManager::ShowGetHelp(const std::shared_ptr<HelpModel>& helpModel) {
    // Grants one more without applying it: the player taps the button again to use it. The
    // screen may answer after this manager or its models are gone; then nothing is granted.
    Platform::Ref<HelpManager> manager(this);
    // Held weakly, so a callback that the screen still keeps does not prolong the model's life.
    std::weak_ptr<HelpModel> weakModel = helpModel;
    std::function<void()> onGetHelpSucceed = [manager, weakModel] {
        std::shared_ptr<HelpModel> model = weakModel.lock();
        if (manager != nullptr && model != nullptr) {
            manager->AddHelp(model.get(), 1);
        }
    };
    if (_getHelpScreenOpener) {
        _getHelpScreenOpener(helpModel, std::move(onGetHelpSucceed));
    } else {
        ShowGetHelpPopup(helpModel, std::move(onGetHelpSucceed));
    }
}

void HelpManager::OnUseHelpSuccess(HelpModel* helpModel) {
    HelpData* row = GetHelpData(helpModel);
    if (row == nullptr) {
        return;
    }
    // 3 becomes 2, 0 stays 0, and a negative count is raised to 0.
    row->SetHelpCount(row->helpCount() > 0 ? row->helpCount() - 1 : 0);
    helpModel->FireEventRefresh();
    DoSaveUserData();
}

void HelpManager::DoSaveUserData() {
    if (UserData* userData = UserData::Static()) {
        userData->SelfSave();
    }
}

// This step and the next three overrides only forward to the base class; the service's own
// start-up work is in TaskInit.
Platform::Task<void> HelpManager::TaskLoadService(Platform::CancellationToken cancelToken) {
    return GameServicesBase::TaskLoadService(std::move(cancelToken));
}

Platform::Task<void>
HelpManager::TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                                    std::vector<Platform::Ref<GameServicesBase>> waitForServices) {
    return GameServicesBase::TaskWaitServicesInited(std::move(cancelToken), std::move(waitForServices));
}

Platform::Task<void> HelpManager::OnSuccess(Platform::CancellationToken cancelToken) {
    return GameServicesBase::OnSuccess(std::move(cancelToken));
}

Platform::Task<void> HelpManager::OnError(Platform::CancellationToken cancelToken, std::string errorMessage) {
    return GameServicesBase::OnError(std::move(cancelToken), std::move(errorMessage));
}

// Builds at most one model per frame, then publishes them all together. Rows added on the way are
// saved once, at the end.
Platform::Task<void> HelpManager::TaskInit(Platform::CancellationToken cancelToken) {
    // Held for the whole start-up, whatever the scene does with its setting meanwhile.
    const std::shared_ptr<const HelpConfigDatabase> database = _helpConfigDatabase;
    if (database == nullptr) {
        LogV2::ModuleHelp::LogError("[HelpManager] TaskInit | no help configuration; no help models");
    }
    const std::vector<HelpConfig> configs =
        database != nullptr ? database->helpConfigs() : std::vector<HelpConfig>{};

    bool isAddedRow = false;
    // Clearing first lets a repeated start-up build from nothing. The map keyed by model addresses
    // is emptied before the models are released.
    _helpModel_Config_Data_Dict.clear();
    _helpByTypeDict.clear();
    _helpModels.clear();
    HelpModelList models;

    for (std::size_t i = 0; i < configs.size(); ++i) {
        const HelpConfig& config = configs[i];
        if (!config.isEnable()) {
            continue;
        }
        // Read again after every wait: the record is the shared one of the moment.
        std::vector<HelpData>* rows = SavedRows();
        if (rows == nullptr) {
            // Without the save record there is nowhere to keep counts: no models at all, so
            // every caller sees "no help of that type".
            LogV2::ModuleHelp::LogError("[HelpManager] TaskInit | no save record loaded; no help models");
            models.clear();
            _helpModel_Config_Data_Dict.clear();
            _helpByTypeDict.clear();
            _helpModels.clear();
            break;
        }
        // Saved rows hold their type as text, so they are matched by member name without regard to
        // case: a row saved as "UNDO" still belongs to undo.
        const std::string wanted = Lower(MemberName(config.helpType()));
        auto row = std::find_if(rows->begin(), rows->end(),
                                [&wanted](const HelpData& data) { return Lower(data.helpType()) == wanted; });
        std::size_t rowIndex = static_cast<std::size_t>(row - rows->begin());
        // The configured count is used only for a missing row; an existing row keeps its saved
        // count. With two rows and no match, the new row gets index 2.
        if (row == rows->end()) {
            rows->emplace_back(config.helpType(), config.helpCount());
            rowIndex = rows->size() - 1;
            isAddedRow = true;
        }
        auto model = std::make_shared<HelpModel>(this);
        _helpModel_Config_Data_Dict[model.get()] = ModelEntry{config, rowIndex};
        _helpByTypeDict.emplace(config.helpType(), model); // the first enabled entry of a type owns it
        _helpModels.push_back(model);
        models.push_back(std::move(model));

        co_await Platform::Tasks::EndOfFrame(cancelToken);
        // Counts positions in the whole configuration, disabled entries included. With four
        // entries and the second disabled, progress goes 0.25, 0.75, 1.
        _curInitProgress = static_cast<float>(i + 1) / static_cast<float>(configs.size());
    }

    if (_helpModelRuntimeData != nullptr) {
        // The manager goes first, so handlers of the model list can already reach it through the
        // shared data.
        _helpModelRuntimeData->SetHelpManager(this);
        _helpModelRuntimeData->SetHelpModels(std::move(models));
    } else {
        LogV2::ModuleHelp::LogError("[HelpManager] TaskInit | no HelpModelRuntimeData; models not published");
    }
    if (isAddedRow) {
        DoSaveUserData();
    }
    // Also completes the progress when the list was empty, its last entry was disabled or the loop
    // stopped early.
    _curInitProgress = 1;
    co_await Platform::Tasks::EndOfFrame(cancelToken);
    // Comes last, after the models are published and any new rows have been handed over for
    // saving.
    MarkInitialized();
}

} // namespace Pennfold::ModuleHelp
