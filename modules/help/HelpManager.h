#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/services/GameServicesBase.h"
#include "modules/help/HelpConfigDatabase.h"
#include "modules/help/HelpModel.h"
#include "modules/help/HelpModelRuntimeData.h"

namespace Pennfold::Gameplay {
class GameControllerRuntimeData;
}
namespace Pennfold::ModuleAnalytic {
class AnalyticHelperRuntimeData;
}

namespace Pennfold::ModuleHelp {

// The help service: at start-up it adds the saved rows a new player lacks, builds one model per
// enabled configuration entry and publishes them; afterwards it runs the use flow and changes
// counts, saving the whole save record after every change. Sums stay within the 32-bit range.
class HelpManager : public Tovrik::GameInitializer::GameServicesBase {
public:
    using HelpModelList = HelpModelRuntimeData::HelpModelList;
    // Shows the get-help screen for a help with none left; onGetHelpSucceed grants one more.
    using GetHelpScreenOpener = std::function<void(const std::shared_ptr<HelpModel>& helpModel,
                                                   std::function<void()> onGetHelpSucceed)>;

    float GetProgress() const override { return _curInitProgress; }

    // Scene settings.
    void SetHelpConfigDatabase(std::shared_ptr<const HelpConfigDatabase> value) {
        _helpConfigDatabase = std::move(value);
    }
    void SetHelpModelRuntimeData(std::shared_ptr<HelpModelRuntimeData> value) {
        _helpModelRuntimeData = std::move(value);
    }
    void SetGameControllerRuntimeData(std::shared_ptr<Gameplay::GameControllerRuntimeData> value) {
        _gameControllerRuntimeData = std::move(value);
    }
    void SetAnalyticHelperRuntimeData(std::shared_ptr<ModuleAnalytic::AnalyticHelperRuntimeData> value) {
        _analyticHelperRuntimeData = std::move(value);
    }
    // Replaces how the get-help screen is shown (by default the screen manager's get-help popup);
    // an empty opener restores the default.
    void SetGetHelpScreenOpener(GetHelpScreenOpener opener) { _getHelpScreenOpener = std::move(opener); }

    std::shared_ptr<HelpModel> GetHelpModel(HelpType helpType) const;
    // None for a model this manager did not build.
    const HelpConfig* GetHelpConfig(const HelpModel* helpModel) const;
    // The model's saved row; none for a model this manager did not build (or without a record).
    HelpData* GetHelpData(const HelpModel* helpModel) const;

    void AddHelp(HelpType helpType, std::int32_t value);
    // count + value, unbounded except by the 32-bit range; OnRefresh; save.
    void AddHelp(HelpModel* helpModel, std::int32_t value);
    void AddHelpToAll(std::int32_t value);
    // The use flow: with a count above 0 (or isForce) the use request goes to the gameplay and
    // the count stays; with none left the get-help screen opens.
    void OnUseHelp(HelpModel* helpModel, bool isForce);
    // One fewer, never below 0; OnRefresh; save.
    void OnUseHelpSuccess(HelpModel* helpModel);
    void DoSaveUserData();

protected:
    Platform::Task<void> TaskLoadService(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;
    Platform::Task<void>
    TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                           std::vector<Platform::Ref<GameServicesBase>> waitForServices) override;
    Platform::Task<void> OnSuccess(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> OnError(Platform::CancellationToken cancelToken, std::string errorMessage) override;

private:
    // A model's configuration and the position of its row in the saved list. Rows are appended,
    // never removed, so the position stays valid; it is checked on every read all the same.
    struct ModelEntry {
        HelpConfig config;
        std::size_t rowIndex = 0;
    };

    std::shared_ptr<HelpModel> OwnedModel(const HelpModel* helpModel) const;
    void ReportGetHelpOpened(HelpType helpType) const;
    void ShowGetHelp(const std::shared_ptr<HelpModel>& helpModel);

    std::shared_ptr<const HelpConfigDatabase> _helpConfigDatabase;
    std::shared_ptr<HelpModelRuntimeData> _helpModelRuntimeData;
    std::shared_ptr<Gameplay::GameControllerRuntimeData> _gameControllerRuntimeData;
    std::shared_ptr<ModuleAnalytic::AnalyticHelperRuntimeData> _analyticHelperRuntimeData;
    float _curInitProgress = 0;
    std::map<const HelpModel*, ModelEntry> _helpModel_Config_Data_Dict;
    std::map<HelpType, std::shared_ptr<HelpModel>> _helpByTypeDict;
    // Keeps the models the maps are keyed by alive for as long as the maps hold them.
    HelpModelList _helpModels;
    GetHelpScreenOpener _getHelpScreenOpener;
};

} // namespace Pennfold::ModuleHelp
