#pragma once

#include <cstdint>
#include <functional>

#include "modules/currency/CurrencyRuntimeData.h"

namespace Pennfold::ModuleHelp {

// What the get-help screen's buttons do: pay for one more help with coins or with a rewarded
// video, and grant it (onGetHelpSucceed, handed over by the help service) only when paid.
class HelpPurchase {
public:
    // The fixed coin price of one more help.
    static constexpr std::int32_t CoinPrice = 50;
    // The placement label of the get-help rewarded video.
    static constexpr const char* AdsPlacement = "Booster_Gameplay";

    // Whether the coin button can be used: the coin model exists and covers the price.
    static bool CanBuyWithCoin(const ModuleCurrency::CurrencyRuntimeData* currencyRuntimeData,
                               std::int32_t price = CoinPrice);
    // Pays the price from the coin model and then grants; true when it was paid. Nothing is
    // granted unless the coin model exists and its balance really fell by the price.
    static bool BuyWithCoin(const ModuleCurrency::CurrencyRuntimeData* currencyRuntimeData,
                            const std::function<void()>& onGetHelpSucceed, std::int32_t price = CoinPrice);
    // Asks for a rewarded video and grants when it reports success; onFinished (optional) gets
    // the video's outcome either way, after the grant. Without an advertising object the request
    // counts as failed at once.
    static void ClaimWithAds(std::function<void()> onGetHelpSucceed,
                             std::function<void(bool isSuccess)> onFinished = {});
};

} // namespace Pennfold::ModuleHelp
