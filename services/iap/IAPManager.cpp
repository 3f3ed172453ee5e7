/*
 * Sells a fixed list of products through the platform's store and reports the results to
 * callbacks. Init gives the store the list and a listener; buying, pricing and restoring are
 * refused until OnInitialized sets _isStoreReady. A purchase goes through ProcessPurchase to the
 * delivery handler, or waits in _undelivered until SetOnPurchaseDelivered brings one. The
 * callbacks of a purchase or a restore are kept in members, one set at a time, so a new request
 * replaces those of the one before.
 */
#include "services/iap/IAPManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/io/Format.h"
#include "platform/sdk/store/Store.h"

using Platform::Sdk::StoreProcessingResult;
using Platform::Sdk::StoreProductType;
using Platform::Sdk::StorePurchase;
using Platform::Sdk::StorePurchaseFailureReason;

namespace {

void LogLine(const std::string& text) {
    Platform::Log::Error("[IAP] " + text);
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

// The count is part of the return type, so a new product also means changing the 12 here, in the
// local array and in the declaration.
const std::array<Platform::Sdk::StoreProductDefinition, 12>& IAPManager::Products() {
    static const std::array<Platform::Sdk::StoreProductDefinition, 12> products{{
        {noadsbundlepack, StoreProductType::NonConsumable},
        {specialbundlepack, StoreProductType::NonConsumable},
        {coinpack1, StoreProductType::Consumable},
        {coinpack2, StoreProductType::Consumable},
        {coinpack3, StoreProductType::Consumable},
        {coinpack4, StoreProductType::Consumable},
        {coinpack5, StoreProductType::Consumable},
        {booster_undo_x10, StoreProductType::Consumable},
        {booster_freeze_x7, StoreProductType::Consumable},
        {booster_revive_x5, StoreProductType::Consumable},
        {booster_ufo_x5, StoreProductType::Consumable},
        {noads, StoreProductType::NonConsumable},
    }};
    return products;
}

// The callback and _store are set before Initialize, so they are in place even if the store
// answers within that call.
void IAPManager::Init(InitCallback onInitResult) {
    _onInitializeResult = std::move(onInitResult);
    _store = Platform::Sdk::Store::CurrentShared();
    _store->Initialize({Products().begin(), Products().end()}, MakeListener());
    // Says only that Init has run; whether the store can be used is told by _isStoreReady.
    _isInited = true;
}

Platform::Sdk::StoreListener IAPManager::MakeListener() {
    // The kit outlives this manager: its answers reach the manager only while it exists.
    Platform::Ref<IAPManager> self(this);
    Platform::Sdk::StoreListener listener;
    listener.onInitialized = [self] {
        if (self) {
            self->OnInitialized();
        }
    };
    listener.onInitializeFailed = [self](auto reason, const std::string& message) {
        if (self) {
            self->OnInitializeFailed(reason, message);
        }
    };
    listener.processPurchase = [self](const StorePurchase& purchase) {
        // With the manager gone nothing can grant the purchase, so the answer is Pending and not
        // Complete.
        return self ? self->ProcessPurchase(purchase) : StoreProcessingResult::Pending;
    };
    listener.onPurchaseFailed = [self](const std::string& productId, auto reason, const std::string&) {
        if (self) {
            self->OnPurchaseFailed(productId, reason);
        }
    };
    return listener;
}

void IAPManager::OnInitialized() {
    LogLine("OnInitialized");
    // Both flags are set before the callback runs, so it can already ask for prices, buy or
    // restore.
    _isStoreReady = true;
    _hasRestoreExtension = _store->HasRestoreExtension();
    LogLine(std::string("OnInitialized m_GooglePlayStoreExtensions:  ") + TrueFalse(_hasRestoreExtension));
    if (_onInitializeResult) {
        _onInitializeResult(true);
    }
}

// Does not touch _isStoreReady, so after a failed start BuyProduct answers with InitFailedText and
// GetProductPrice with an empty text. The callback stays installed and would also hear a later
// answer of the store.
void IAPManager::OnInitializeFailed(Platform::Sdk::StoreInitializationFailureReason reason,
                                    const std::string& message) {
    LogLine(std::string("OnInitializeFailed ") + Platform::Sdk::StoreInitializationFailureReasonName(reason) +
            (message.empty() ? "" : ": " + message));
    if (_onInitializeResult) {
        _onInitializeResult(false);
    }
}

void IAPManager::BuyProduct(const std::string& productId, ProcessCompletedCallback onProcessCompleted,
                            ProcessFailedCallback onProcessFailed) {
    _onProcessPurchaseResult = std::move(onProcessCompleted);
    _onPurchaseFailedResult = std::move(onProcessFailed);
    if (!_isStoreReady) {
        if (_onPurchaseFailedResult) {
            _onPurchaseFailedResult(productId, InitFailedText);
        }
        return;
    }
    // Set before the store is called: an answer given within the call clears the flag, and setting
    // it afterwards would leave it true with no purchase running.
    _isBuyingProduct = true;
    _store->InitiatePurchase(productId);
}

// Empty when the store is not ready, the id is empty or the store does not list the product, so
// callers need a text of their own for a missing price.
std::string IAPManager::GetProductPrice(const std::string& productId) const {
    if (!_isStoreReady || productId.empty()) {
        return {};
    }
    for (const Platform::Sdk::StoreProduct& product : _store->Products()) {
        if (product.id == productId) {
            return product.localizedPriceString;
        }
    }
    return {};
}

StoreProcessingResult IAPManager::ProcessPurchase(const StorePurchase& purchase) {
    _isBuyingProduct = false;
    // Read before Delivered runs, because the handler may install or remove a handler; the answer
    // to the store must tell whether this purchase was granted.
    const bool handled = static_cast<bool>(_onPurchaseDelivered);
    Delivered(purchase.productId);
    if (!handled) {
        // Not granted yet: kept, and confirmed to the store once a handler has taken it.
        _undelivered.push_back(purchase);
        LogLine("ProcessPurchase:: Pending (no delivery handler yet): " + purchase.productId);
        return StoreProcessingResult::Pending;
    }
    LogLine("ProcessPurchase:: Complete: " + purchase.productId);
    return StoreProcessingResult::Complete;
}

// The handler grants first, so the buyer's completion callback finds the goods in place. That
// callback is moved out of its member before it is called: it runs once, and a BuyProduct made
// from inside it keeps its new callbacks.
void IAPManager::Delivered(const std::string& productId) {
    if (_onPurchaseDelivered) {
        // A copy: the handler may install another one.
        DeliveryHandler handler = _onPurchaseDelivered;
        handler(productId);
    }
    if (ProcessCompletedCallback callback = std::exchange(_onProcessPurchaseResult, {})) {
        callback(productId);
    }
}

// A duplicate transaction ends in Delivered and so in the completion callback, not the failure
// one. For other reasons the failure callback is taken out of its member before the call, so it
// can start a new purchase.
void IAPManager::OnPurchaseFailed(const std::string& productId, StorePurchaseFailureReason reason) {
    _isBuyingProduct = false;
    const char* reasonName = Platform::Sdk::StorePurchaseFailureReasonName(reason);
    if (reason == StorePurchaseFailureReason::DuplicateTransaction) {
        // The player owns it already: delivered again, granted by id.
        Delivered(productId);
    } else if (ProcessFailedCallback callback = std::exchange(_onPurchaseFailedResult, {})) {
        callback(productId, reasonName);
    }
    LogLine(Platform::Format("OnPurchaseFailed - Product: '{0}', PurchaseFailureReason: {1}", productId,
                             reasonName));
}

// Delivers the waiting purchases in order of arrival. The member is tested again in each round
// because a handler may replace or clear it: with coinpack1 and noads waiting, a handler that
// clears itself during coinpack1 leaves noads queued.
void IAPManager::SetOnPurchaseDelivered(DeliveryHandler handler) {
    _onPurchaseDelivered = std::move(handler);
    while (_onPurchaseDelivered && !_undelivered.empty()) {
        StorePurchase purchase = _undelivered.front();
        // Taken off the list before the handler runs, so a nested SetOnPurchaseDelivered does not
        // deliver it a second time.
        _undelivered.erase(_undelivered.begin());
        DeliveryHandler current = _onPurchaseDelivered;
        // Granting comes before confirming; if the handler does not get to its end, the store
        // still holds the purchase as pending.
        current(purchase.productId);
        LogLine("ProcessPurchase:: Complete: " + purchase.productId);
        if (_store) {
            _store->ConfirmPendingPurchase(purchase.transactionId);
        }
    }
}

void IAPManager::RestoreProduct(RestoreCallback onRestoreCompleted) {
    // After one successful restore each further request is answered with false at once, without
    // asking the store.
    if (_isRestored || !_isStoreReady) {
        if (onRestoreCompleted) {
            onRestoreCompleted(false);
        }
        return;
    }
    _onRestoreResult = std::move(onRestoreCompleted);
    // Without the extension the store is not asked, and the timeout started below gives the only
    // answer, false.
    if (_hasRestoreExtension) {
        Platform::Ref<IAPManager> self(this);
        _store->RestoreTransactions([self](bool success, const std::string& message) {
            if (self) {
                self->OnRestore(success, message);
            }
        });
    }
    LogLine("RestoreProduct: m_GooglePlayStoreExtensions");
    // Ends the timer of an earlier request, which would otherwise report false to the new callback
    // too soon.
    _restoreTimeout.Stop();
    _restoreTimeout = Platform::StartRoutine(*this, RestoreTimeout());
}

Platform::Routine IAPManager::RestoreTimeout() {
    co_await Platform::Tasks::Delay(RestoreTimeoutSeconds);
    LogLine("OnRestore: timeout");
    // Empty if the store answered while RestoreTransactions was still running, before this timer
    // was started; then only the log line is written.
    if (_onRestoreResult) {
        // A copy, and kept: the store's late answer reports again.
        RestoreCallback callback = _onRestoreResult;
        callback(false);
    }
}

void IAPManager::OnRestore(bool success, const std::string& message) {
    _restoreTimeout.Stop();
    // A failure leaves this false, so the player can try again.
    _isRestored = success;
    if (RestoreCallback callback = std::exchange(_onRestoreResult, {})) {
        callback(success);
    }
    LogLine(std::string("OnRestore: ") + TrueFalse(success) + " message: " + message);
}
