/*
 * Turns store deliveries into player benefits and builds the models that offer them. At start-up
 * TaskInit pairs the catalogue entries with saved rows, creates their models, publishes the list
 * and only then registers for deliveries. A purchase goes out through Purchase and comes back
 * through OnProductDelivered, which finds the model by product id, filters out owned
 * non-consumables and hands over to OnPurchasedSucceed for the row update, the grant, the reward
 * screen, the refresh and the save. The saved rows and the index map link these steps, so row
 * lookups give null until TaskInit has filled the map.
 */
#include "modules/shop/ShopManager.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "foundation/log/LogV2.h"
#include "foundation/storage/UserData.h"
#include "foundation/time/TimeManager.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/shop/ShopModel_LimitedTime.h"
#include "platform/core/Tasks.h"
#include "services/ads/AdsManager.h"
#include "services/iap/IAPManager.h"
#include "shell/GUIManager.h"
#include "shell/GUIName.h"
#include "shell/screens/UIShop_Reward.h"

namespace Pennfold::ModuleShop {

namespace {

using Log = LogV2::ModuleShop;

// Looked up at every call instead of being kept, so callers must handle null whenever no user data
// is loaded.
std::vector<ShopData>* SavedRows() {
    UserData* userData = UserData::Static();
    return userData == nullptr ? nullptr : &userData->shopUserData().shopDatas();
}

// The screen manager's purchase reward screen, shown over whatever is up.
void ShowRewardScreen(const ShopManager::RewardList& rewards) {
    GUIManager* guiManager = GUIManager::instance();
    // When this runs from OnPurchasedSucceed the grant has already been made, so a missing screen
    // manager costs the player the display and not the purchase.
    if (guiManager == nullptr) {
        Log::LogError("[ShopManager] OnPurchasedSucceed | no screen manager; the reward screen cannot open");
        return;
    }
    guiManager->ShowGUI(GUIName::UIShop_RewardHandler, {std::make_shared<UIShop_Reward::Data>(rewards)});
}

} // namespace

// Rows are reached by index because appending to the vector may move its elements. For the same
// reason the returned pointer holds only until the list next grows, and callers should not keep
// it. An index of 5 against a list of 5 rows fails the size test and gives null.
ShopData* ShopManager::GetShopData(const ShopModelBase* model) const {
    auto found = _modelDataDict.find(model);
    std::vector<ShopData>* rows = SavedRows();
    if (found == _modelDataDict.end() || rows == nullptr || found->second >= rows->size()) {
        return nullptr;
    }
    return &(*rows)[found->second];
}

// Linear search by product id; should two entries share an id, the first in catalogue order wins.
std::shared_ptr<ShopModelBase> ShopManager::FindModel(const std::string& productId) const {
    auto found = std::find_if(_models.begin(), _models.end(),
                              [&productId](const auto& model) { return model->ID() == productId; });
    return found == _models.end() ? nullptr : *found;
}

void ShopManager::Purchase(ShopModelBase* model) {
    IAPManager* iap = IAPManager::instance();
    if (model == nullptr || iap == nullptr) {
        Log::LogError("[ShopManager] Purchase | no store wrapper; nothing bought");
        return;
    }
    // The grant follows the store's delivery of the product (OnProductDelivered), whichever
    // purchase it answers; a failure changes nothing.
    iap->BuyProduct(model->ID(), {}, [](const std::string& productId, const std::string& error) {
        Log::Log("[ShopManager] Purchase | " + productId + " not bought: " + error);
    });
}

void ShopManager::OnProductDelivered(const std::string& productId) {
    std::shared_ptr<ShopModelBase> model = FindModel(productId);
    if (model == nullptr) {
        Log::LogError("[ShopManager] OnProductDelivered | " + productId +
                      " is not in the catalogue; ignored");
        return;
    }
    // The saved flag separates a repeat from a first delivery, so it has to be read before
    // OnPurchasedSucceed sets it. Consumables pass whatever the flag says, and a non-consumable
    // restored onto a fresh save, where its row still reads false, is granted.
    const ShopData* row = GetShopData(model.get());
    if (model->shopConsumableType() == ShopConsumableType::nonConsumable && row != nullptr &&
        row->isPurchased()) {
        Log::Log("[ShopManager] OnProductDelivered | " + productId + " is owned already; not granted again");
        return;
    }
    OnPurchasedSucceed(model.get());
}

// The row is updated first and the save comes last, so a single save carries the bought flag, the
// count and a changed removed-ads flag. The model's event is raised after the flag is set, which
// lets listeners that ask isPurchasable() see the new state.
void ShopManager::OnPurchasedSucceed(ShopModelBase* model) {
    if (model == nullptr) {
        return;
    }
    if (ShopData* row = GetShopData(model)) {
        row->SetIsPurchased(true);
        // The count stops at the largest int, because adding one more would be signed overflow,
        // which is undefined behaviour.
        if (row->purchasedCount() < std::numeric_limits<int>::max()) {
            row->SetPurchasedCount(row->purchasedCount() + 1);
        }
    }
    Log::Log("[ShopManager] OnPurchasedSucceed | " + model->ID() + " granted");
    const RewardList rewards = Grant(model->shopConfig());
    // An entry with no items to list, such as the plain removal of advertisements, opens no reward
    // screen.
    if (!rewards.empty()) {
        ShowReward(rewards);
    }
    // The flag is read back from the user data and not from this entry, so it covers both kinds of
    // entry that remove the advertisements without testing for them here.
    const UserData* userData = UserData::Static();
    if (userData != nullptr && userData->isRemovedAds()) {
        if (AdsManager* ads = AdsManager::instance()) {
            ads->HideBannerAds();
        }
    }
    model->OnPurchaseSucceed();
    DoSaveUserData();
}

// Finds the entry's concrete type by trying casts in turn; the first match applies its grant and
// returns the list to show. A new kind of entry needs its own branch here, as an unmatched one
// grants nothing and returns an empty list.
ShopManager::RewardList ShopManager::Grant(const ShopConfigBase& config) {
    // The items live in the catalogue; the reward screen keeps the catalogue alive through them.
    auto item = [this](const ShopItemConfigBase& granted) {
        // Aliasing constructor: the pointer refers to the item but the reference count is that of
        // _configDatabase, so releasing it never deletes an item on its own.
        return std::shared_ptr<const ShopItemConfigBase>(_configDatabase, &granted);
    };
    ModuleHelp::HelpManager* helps = _helpModelRuntimeData ? _helpModelRuntimeData->helpManager() : nullptr;
    // Each granted item is the catalogue's own, never a copy, so the reward list can point at it.
    auto addHelp = [&](const ShopItemConfig_Help& help) {
        if (helps != nullptr) {
            helps->AddHelp(help.helpType(), help.amount());
        }
        return item(help);
    };
    auto addHelps = [&](const std::vector<ShopItemConfig_Help>& items) {
        RewardList rewards;
        for (const ShopItemConfig_Help& help : items) {
            rewards.push_back(addHelp(help));
        }
        return rewards;
    };
    auto removeAds = [] {
        if (UserData* userData = UserData::Static()) {
            userData->SetIsRemovedAds(true);
        }
    };
    if (const auto* bundle = dynamic_cast<const ShopConfig_BundleItems_LimitedTime*>(&config)) {
        return addHelps(bundle->bundleHelpItems());
    }
    if (const auto* bundle = dynamic_cast<const ShopConfig_BundleItems_NoAds_LimitedTime*>(&config)) {
        RewardList rewards = addHelps(bundle->bundleHelpItems());
        removeAds();
        return rewards;
    }
    if (const auto* pack = dynamic_cast<const ShopConfig_CoinPack*>(&config)) {
        ModuleCurrency::CurrencyManager* coins =
            _currencyModelRuntimeData ? _currencyModelRuntimeData->currencyManager() : nullptr;
        if (coins != nullptr) {
            coins->CurrencyAdd(ModuleCurrency::CurrencyType::coin, pack->config_Coin().amount());
        }
        return {item(pack->config_Coin())};
    }
    if (const auto* booster = dynamic_cast<const ShopConfig_Booster*>(&config)) {
        return {addHelp(booster->config_Help())};
    }
    // The cast serves only as a type test; there is no item to list, so control falls through to
    // the empty list.
    if (dynamic_cast<const ShopConfig_RemoveAds*>(&config) != nullptr) {
        removeAds();
    }
    return {};
}

void ShopManager::ShowReward(const RewardList& rewards) {
    if (_rewardScreenOpener) {
        _rewardScreenOpener(rewards);
    } else {
        ShowRewardScreen(rewards);
    }
}

void ShopManager::DoSaveUserData() {
    if (UserData* userData = UserData::Static()) {
        userData->SelfSave();
    }
}

Platform::Task<void> ShopManager::TaskLoadService(Platform::CancellationToken cancelToken) {
    return GameServicesBase::TaskLoadService(std::move(cancelToken));
}

Platform::Task<void>
ShopManager::TaskWaitServicesInited(Platform::CancellationToken cancelToken,
                                    std::vector<Platform::Ref<GameServicesBase>> waitForServices) {
    return GameServicesBase::TaskWaitServicesInited(std::move(cancelToken), std::move(waitForServices));
}

Platform::Task<void> ShopManager::OnSuccess(Platform::CancellationToken cancelToken) {
    return GameServicesBase::OnSuccess(std::move(cancelToken));
}

Platform::Task<void> ShopManager::OnError(Platform::CancellationToken cancelToken, std::string errorMessage) {
    return GameServicesBase::OnError(std::move(cancelToken), std::move(errorMessage));
}

Platform::Task<void> ShopManager::TaskInit(Platform::CancellationToken cancelToken) {
    // Read once, so that the limited-time windows built below all start at the same instant.
    const Platform::DateTime startTime = TimeManager::GameTimeUTC();
    const UserData* userData = UserData::Static();
    std::optional<Platform::DateTime> firstOpen =
        userData ? userData->dateTimeFirstOpenAppValue() : std::nullopt;
    if (!firstOpen) {
        // Written before the services start; should it not read, the windows run from now.
        Log::LogError("[ShopManager] TaskInit | first-open date \"" +
                      (userData ? userData->dateTimeFirstOpenApp() : std::string()) +
                      "\" cannot be read; the limited-time windows run from now");
        // With this fallback a one-hour bundle ends one hour after startTime, so its window has
        // its full length.
        firstOpen = startTime;
    }

    // The map's keys are the raw addresses of models that the list owns, so both are emptied
    // together; a key left behind could match a later model created at the same address.
    _modelDataDict.clear();
    _models.clear();
    std::vector<ShopData>* rows = SavedRows();
    if (_configDatabase == nullptr || rows == nullptr) {
        Log::LogError(_configDatabase == nullptr
                          ? "[ShopManager] TaskInit | no shop catalogue; no shop models"
                          : "[ShopManager] TaskInit | no save record loaded; no shop models");
    } else {
        _configDatabase->Init();
        bool isAddedRow = false;
        for (const ShopConfigBase* config : _configDatabase->allConfigs()) {
            auto row = std::find_if(rows->begin(), rows->end(),
                                    [config](const ShopData& data) { return data.ID() == config->ID(); });
            // An index survives the reallocation that emplace_back may cause, while the iterator
            // would not. A match on the second row gives 1; a new entry in a list of 3 rows gets 4
            // - 1 = 3.
            std::size_t rowIndex = static_cast<std::size_t>(row - rows->begin());
            if (row == rows->end()) {
                rows->emplace_back(config->ID());
                rowIndex = rows->size() - 1;
                isAddedRow = true;
            }
            std::shared_ptr<const ShopConfigBase> shared(_configDatabase, config);
            std::shared_ptr<ShopModelBase> model;
            if (config->shopType() != ShopType::LimitedBundleItems) {
                model = std::make_shared<ShopModel>(this, shared);
            } else if (const auto* limited = dynamic_cast<const ShopConfig_LimitedTime*>(config)) {
                // The sum is done in 64 bits because milliseconds outgrow 32: thirty days are
                // 2,592,000 s, or 2,592,000,000 ms, above the 32-bit maximum of 2,147,483,647. The
                // end counts from the first start, so a one-day bundle for a player who first
                // started two days ago ends a day before startTime.
                const std::int64_t endMs =
                    firstOpen->ToUnixMilliseconds() + std::int64_t{limited->limitedTimeInSeconds()} * 1000;
                auto window = std::make_shared<DateTimeTracker>(
                    startTime, Platform::DateTime::FromUnixMilliseconds(endMs));
                model = std::make_shared<ShopModel_LimitedTime>(
                    this, std::shared_ptr<const ShopConfig_LimitedTime>(_configDatabase, limited), window);
            } else {
                // An entry typed as limited but without a length to build a window from gets no
                // model; a row added for it above stays in the list.
                continue;
            }
            // The address has to be taken before the move below empties the pointer.
            _modelDataDict[model.get()] = rowIndex;
            _models.push_back(std::move(model));
        }
        // One save after the loop covers all the added rows, and a start that adds none writes
        // nothing here.
        if (isAddedRow) {
            DoSaveUserData();
        }
    }
    if (_runtimeData != nullptr) {
        // The manager is published before the models, so a handler of the model event can already
        // reach it through the runtime data.
        _runtimeData->SetShopManager(this);
        _runtimeData->SetAllModels(_models);
    } else {
        Log::LogError("[ShopManager] TaskInit | no ShopModelRuntimeData; models not published");
    }
    if (IAPManager* iap = IAPManager::instance()) {
        // The handler may outlive this object, so it captures a checked reference and does nothing
        // once the manager is gone. It is installed after the models are built, because a delivery
        // that finds no model is dropped.
        Platform::Ref<ShopManager> self(this);
        iap->SetOnPurchaseDelivered([self](const std::string& productId) {
            if (self) {
                self->OnProductDelivered(productId);
            }
        });
        _isDeliveryHandlerInstalled = true;
    }
    _curInitProgress = 1;
    co_await Platform::Tasks::EndOfFrame(cancelToken);
    MarkInitialized();
}

void ShopManager::OnDestroy() {
    if (_runtimeData != nullptr) {
        _runtimeData->ResetAll();
    }
    // Only a manager that installed the handler clears it; one destroyed before TaskInit got that
    // far leaves the current registration alone.
    if (_isDeliveryHandlerInstalled) {
        if (IAPManager* iap = IAPManager::instance()) {
            iap->SetOnPurchaseDelivered({});
        }
    }
    GameServicesBase::OnDestroy();
}

} // namespace Pennfold::ModuleShop
