#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/services/GameServicesBase.h"
#include "modules/shop/ShopConfigDatabase.h"
#include "modules/shop/ShopModelRuntimeData.h"
#include "modules/shop/ShopUserData.h"

namespace Pennfold::ModuleHelp {
class HelpModelRuntimeData;
}
namespace Pennfold::ModuleCurrency {
class CurrencyRuntimeData;
}

namespace Pennfold::ModuleShop {

// The shop service: at start-up it adds the saved rows a new player lacks, builds one model per
// catalogue entry (the limited-time bundles with their purchase window, which runs from now to
// the first start plus the bundle's length) and publishes them. It buys through the store
// wrapper and grants what the store delivers, by product id: helps, coins, the removal of the
// advertisements, then the purchase reward screen. Every delivery is granted this way, asked for
// in this run or not (pending from an earlier run, restored); a non-consumable already bought is
// never granted twice.
class ShopManager : public Tovrik::GameInitializer::GameServicesBase {
public:
    using RewardList = std::vector<std::shared_ptr<const ShopItemConfigBase>>;
    // Shows the purchase reward screen with the granted items.
    using RewardScreenOpener = std::function<void(const RewardList& rewards)>;

    float GetProgress() const override { return _curInitProgress; }

    // Scene settings.
    void SetConfigDatabase(std::shared_ptr<ShopConfigDatabase> value) { _configDatabase = std::move(value); }
    void SetRuntimeData(std::shared_ptr<ShopModelRuntimeData> value) { _runtimeData = std::move(value); }
    void SetHelpModelRuntimeData(std::shared_ptr<ModuleHelp::HelpModelRuntimeData> value) {
        _helpModelRuntimeData = std::move(value);
    }
    void SetCurrencyModelRuntimeData(std::shared_ptr<ModuleCurrency::CurrencyRuntimeData> value) {
        _currencyModelRuntimeData = std::move(value);
    }
    // Replaces how the reward screen is shown (by default the screen manager's purchase reward
    // screen); an empty opener restores the default.
    void SetRewardScreenOpener(RewardScreenOpener opener) { _rewardScreenOpener = std::move(opener); }

    // The model's saved row; none for a model this manager did not build (or without a record).
    ShopData* GetShopData(const ShopModelBase* model) const;
    // The model selling that product; none for an id the catalogue does not hold.
    std::shared_ptr<ShopModelBase> FindModel(const std::string& productId) const;
    // Asks the store for the model's product. The grant follows the store's delivery.
    void Purchase(ShopModelBase* model);
    // The grant of one purchase of the model.
    void OnPurchasedSucceed(ShopModelBase* model);
    // A purchase the store handed over: granted by its product id. An id the catalogue does not
    // hold is logged and ignored; a non-consumable already bought is not granted again.
    void OnProductDelivered(const std::string& productId);
    void DoSaveUserData();

protected:
    Platform::Task<void> TaskLoadService(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> TaskInit(Platform::CancellationToken cancelToken) override;
    Platform::Task<void>
    TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                           std::vector<Platform::Ref<GameServicesBase>> waitForServices) override;
    Platform::Task<void> OnSuccess(Platform::CancellationToken cancelToken) override;
    Platform::Task<void> OnError(Platform::CancellationToken cancelToken, std::string errorMessage) override;
    void OnDestroy() override;

private:
    // What the purchase of an entry grants, and whether it has a reward list.
    RewardList Grant(const ShopConfigBase& config);
    void ShowReward(const RewardList& rewards);

    std::shared_ptr<ShopConfigDatabase> _configDatabase;
    std::shared_ptr<ShopModelRuntimeData> _runtimeData;
    std::shared_ptr<ModuleHelp::HelpModelRuntimeData> _helpModelRuntimeData;
    std::shared_ptr<ModuleCurrency::CurrencyRuntimeData> _currencyModelRuntimeData;
    // Each model and the position of its row in the saved list. Rows are appended, never
    // removed, so the position stays valid; it is checked on every read all the same.
    std::map<const ShopModelBase*, std::size_t> _modelDataDict;
    ShopModelRuntimeData::ModelList _models;
    float _curInitProgress = 0;
    RewardScreenOpener _rewardScreenOpener;
    bool _isDeliveryHandlerInstalled = false;
};

} // namespace Pennfold::ModuleShop
