#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/store/IStore.h"

namespace Platform::Sdk {

// The store kit for tests: it starts or fails as the test chose, knows the registered products
// at the test's prices, ends every purchase as the test chose (delivered, or failed with a
// reason), hands over purchases nobody asked for when told to (left pending by an earlier run,
// or out of the blue), and answers restores as chosen, each when chosen. It keeps what it was
// asked and what the game answered each delivery.
class FakeStore : public IStore {
public:
    // One delivery and the game's answer to it.
    struct Processed {
        std::string productId;
        std::string transactionId;
        StoreProcessingResult result = StoreProcessingResult::Complete;
    };

    // How Initialize ends: initialised (none), or failed with that reason and message.
    std::optional<StoreInitializationFailureReason> initFailure;
    std::string initFailureMessage;
    KitTiming initTiming;
    // A registered product's price; products without one get defaultPrice.
    std::map<std::string, std::string> prices;
    std::string defaultPrice = "$0.99";
    // Registered products the store does not know: no price, and their purchases fail with
    // ProductUnavailable.
    std::vector<std::string> unknownProducts;
    // How a purchase of a known product ends once started: delivered (none), or failed with
    // that reason.
    std::optional<StorePurchaseFailureReason> purchaseFailure;
    KitTiming purchaseTiming;
    // Handed over right after a successful initialisation, as purchases an earlier run left
    // pending.
    std::vector<std::string> pendingFromEarlierRun;
    bool hasRestoreExtension = true;
    // A restore hands these over again, then answers (restoreSucceeds, restoreMessage).
    std::vector<std::string> restoredProducts;
    bool restoreSucceeds = true;
    std::string restoreMessage = "restored";
    KitTiming restoreTiming;

    void Initialize(std::vector<StoreProductDefinition> products, StoreListener listener) override;
    std::vector<StoreProduct> Products() const override;
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    bool HasRestoreExtension() const override { return hasRestoreExtension; }
    void RestoreTransactions(RestoreCallback onDone) override;

    // A purchase that no request of this run asked for, handed over as the timing says.
    void Deliver(const std::string& productId, KitTiming timing = {});

    bool IsInitialized() const { return _initialized; }
    const std::vector<StoreProductDefinition>& Registered() const { return _registered; }
    const std::vector<std::string>& PurchasesAsked() const { return _purchasesAsked; }
    const std::vector<Processed>& ProcessedPurchases() const { return _processed; }
    // The transactions confirmed after a Pending answer.
    const std::vector<std::string>& Confirmed() const { return _confirmed; }
    int RestoresAsked() const { return _restoresAsked; }
    int ReleaseHeld() { return _delivery.ReleaseHeld(); }

private:
    bool IsKnown(const std::string& productId) const;
    // Hands the product to processPurchase now, under a new transaction id.
    void HandOver(const std::string& productId);
    void Fail(const std::string& productId, StorePurchaseFailureReason reason, KitTiming timing);

    KitDelivery _delivery;
    StoreListener _listener;
    bool _initialized = false;
    int _nextTransaction = 1;
    int _restoresAsked = 0;
    std::vector<StoreProductDefinition> _registered;
    std::vector<std::string> _purchasesAsked;
    std::vector<Processed> _processed;
    std::vector<std::string> _confirmed;
};

} // namespace Platform::Sdk
