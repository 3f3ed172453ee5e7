/*
 * Plays a store whose outcomes are set through its fields, which decide whether and when a start,
 * a purchase or a restore succeeds. Calls are recorded and their results scheduled on _delivery.
 * Delivered purchases all pass through HandOver, which asks the listener and notes its answer.
 * There are no receipts, so confirming a purchase merely records its id.
 */
#include "platform/sdk/store/FakeStore.h"

#include <algorithm>
#include <utility>

namespace Platform::Sdk {

void FakeStore::Initialize(std::vector<StoreProductDefinition> products, StoreListener listener) {
    _registered = std::move(products);
    _listener = std::move(listener);
    _delivery.Schedule(initTiming, [this] {
        // The failure is read when the scheduled step runs, so it can still be set or cleared
        // after Initialize was called.
        if (initFailure) {
            if (_listener.onInitializeFailed) {
                _listener.onInitializeFailed(*initFailure, initFailureMessage);
            }
            return;
        }
        _initialized = true;
        if (_listener.onInitialized) {
            _listener.onInitialized();
        }
        // These come after onInitialized, so the game hears of the start before any earlier
        // purchase arrives. They are not checked against the registered products.
        for (const std::string& productId : pendingFromEarlierRun) {
            HandOver(productId);
        }
    });
}

// Built anew on each call, so changes to the prices or the unknown products show at once. The id
// doubles as the title.
std::vector<StoreProduct> FakeStore::Products() const {
    std::vector<StoreProduct> known;
    if (!_initialized) {
        return known;
    }
    for (const StoreProductDefinition& definition : _registered) {
        if (!IsKnown(definition.id)) {
            continue;
        }
        auto price = prices.find(definition.id);
        known.push_back({definition.id, definition.type, definition.id,
                         price == prices.end() ? defaultPrice : price->second});
    }
    return known;
}

bool FakeStore::IsKnown(const std::string& productId) const {
    const bool registered =
        std::any_of(_registered.begin(), _registered.end(),
                    [&productId](const StoreProductDefinition& d) { return d.id == productId; });
    return registered &&
           std::find(unknownProducts.begin(), unknownProducts.end(), productId) == unknownProducts.end();
}

void FakeStore::InitiatePurchase(const std::string& productId) {
    // Recorded before the checks, so refused purchases are in the list too.
    _purchasesAsked.push_back(productId);
    if (!_initialized) {
        Fail(productId, StorePurchaseFailureReason::PurchasingUnavailable, KitTiming::NextFrame());
    } else if (!IsKnown(productId)) {
        Fail(productId, StorePurchaseFailureReason::ProductUnavailable, KitTiming::NextFrame());
    } else if (purchaseFailure) {
        // A purchase failure set in advance uses the purchase's own timing, while the two refusals
        // above use the next frame. It is read now, so changing it later does not affect a
        // purchase already scheduled.
        Fail(productId, *purchaseFailure, purchaseTiming);
    } else {
        _delivery.Schedule(purchaseTiming, [this, productId] { HandOver(productId); });
    }
}

void FakeStore::Fail(const std::string& productId, StorePurchaseFailureReason reason, KitTiming timing) {
    _delivery.Schedule(timing, [this, productId, reason] {
        if (_listener.onPurchaseFailed) {
            _listener.onPurchaseFailed(productId, reason, StorePurchaseFailureReasonName(reason));
        }
    });
}

void FakeStore::ConfirmPendingPurchase(const std::string& transactionId) {
    _confirmed.push_back(transactionId);
}

void FakeStore::RestoreTransactions(RestoreCallback onDone) {
    ++_restoresAsked;
    _delivery.Schedule(restoreTiming, [this, onDone = std::move(onDone)] {
        // Read when the step runs. A failed restore hands over nothing but still reports to
        // onDone.
        if (restoreSucceeds) {
            for (const std::string& productId : restoredProducts) {
                HandOver(productId);
            }
        }
        if (onDone) {
            onDone(restoreSucceeds, restoreMessage);
        }
    });
}

// Hands over a purchase nobody asked for, without checking that the store has started or knows the
// product.
void FakeStore::Deliver(const std::string& productId, KitTiming timing) {
    _delivery.Schedule(timing, [this, productId] { HandOver(productId); });
}

void FakeStore::HandOver(const std::string& productId) {
    // Each handover takes a new number, so the same product delivered twice has two different
    // transaction ids.
    StorePurchase purchase{productId, "fake-transaction-" + std::to_string(_nextTransaction++)};
    StoreProcessingResult result =
        _listener.processPurchase ? _listener.processPurchase(purchase) : StoreProcessingResult::Pending;
    // Added after the listener has returned, so during its call the listener does not find this
    // purchase in the list.
    _processed.push_back({purchase.productId, purchase.transactionId, result});
}

} // namespace Platform::Sdk
