/*
 * Turns a paid coin price or a watched rewarded video into a call of the caller's grant callback.
 * The coin path is synchronous: it charges first, grants second and returns the result. The video
 * path hands one completion closure to the ads manager, and the grant and the notice run when that
 * closure is called.
 */
#include "modules/help/HelpPurchase.h"

#include <memory>
#include <string>
#include <utility>

#include "modules/currency/CurrencyPayment.h"
#include "platform/core/Log.h"
#include "services/ads/AdsManager.h"

namespace Pennfold::ModuleHelp {

using ModuleCurrency::CurrencyPayment;
using ModuleCurrency::CurrencyType;

bool HelpPurchase::CanBuyWithCoin(const ModuleCurrency::CurrencyRuntimeData* currencyRuntimeData,
                                  std::int32_t price) {
    std::shared_ptr<ModuleCurrency::CurrencyModel> coin =
        CurrencyPayment::FindModel(currencyRuntimeData, CurrencyType::coin);
    return CurrencyPayment::CanPay(coin.get(), price);
}

bool HelpPurchase::BuyWithCoin(const ModuleCurrency::CurrencyRuntimeData* currencyRuntimeData,
                               const std::function<void()>& onGetHelpSucceed, std::int32_t price) {
    // The charge comes before the grant, so a refused payment leaves through the false return with
    // the callback untouched.
    if (!CurrencyPayment::Pay(currencyRuntimeData, CurrencyType::coin, price)) {
        Platform::Log::Warning("[HelpPurchase] BuyWithCoin | not paid (" + std::to_string(price) +
                               " coins); no help granted");
        return false;
    }
    if (onGetHelpSucceed) {
        onGetHelpSucceed();
    }
    return true;
}

void HelpPurchase::ClaimWithAds(std::function<void()> onGetHelpSucceed,
                                std::function<void(bool)> onFinished) {
    // Both callbacks are moved into the closure because the outcome may arrive after this method
    // has returned.
    auto finish = [onGetHelpSucceed = std::move(onGetHelpSucceed),
                   onFinished = std::move(onFinished)](bool isSuccess, const std::string& /*errorTxt*/) {
        if (isSuccess && onGetHelpSucceed) {
            onGetHelpSucceed();
        }
        if (onFinished) {
            onFinished(isSuccess);
        }
    };
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr) {
        Platform::Log::Warning("[HelpPurchase] ClaimWithAds | no AdsManager; no help granted");
        // The same closure is called directly, so onFinished still hears false when no video can
        // be requested.
        finish(false, "no AdsManager");
        return;
    }
    ads->ShowRewardVideoAds(std::move(finish), AdsPlacement, {});
}

} // namespace Pennfold::ModuleHelp
