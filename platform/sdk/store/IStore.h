#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform::Sdk {

// Whether a product is bought again and again, or once for good.
enum class StoreProductType { Consumable, NonConsumable };

const char* StoreProductTypeName(StoreProductType type);

// A product the game sells, as it registers it with the store.
struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

// A product as the store knows it once started.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    std::string title;
    // The price as the store shows it to this player ("$0.99").
    std::string localizedPriceString;
};

// One purchase the store hands over: asked for in this run, left pending by an earlier run, or
// brought back by a restore.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
};

enum class StoreInitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

const char* StoreInitializationFailureReasonName(StoreInitializationFailureReason reason);

// Why a purchase did not go through, in the store's own words.
enum class StorePurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

const char* StorePurchaseFailureReasonName(StorePurchaseFailureReason reason);

// What the game answers a delivered purchase: granted (the store finishes the transaction, and a
// consumable can be bought again), or not yet (the store keeps it and hands it over again at the
// next start, or finishes it when the game confirms it later).
enum class StoreProcessingResult { Complete, Pending };

// Where the store reports. Every report comes later on the main thread.
struct StoreListener {
    std::function<void()> onInitialized;
    std::function<void(StoreInitializationFailureReason reason, const std::string& message)>
        onInitializeFailed;
    std::function<StoreProcessingResult(const StorePurchase& purchase)> processPurchase;
    std::function<void(const std::string& productId, StorePurchaseFailureReason reason,
                       const std::string& message)>
        onPurchaseFailed;
};

// The store-purchasing kit: it sells the registered products, one purchase at a time, hands every
// purchase to processPurchase (also those no purchase of this run asked for) and restores the
// non-consumables bought before.
class IStore {
public:
    using RestoreCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~IStore() = default;

    // Registers the products and starts the store; it reports to the listener from then on.
    virtual void Initialize(std::vector<StoreProductDefinition> products, StoreListener listener) = 0;
    // The registered products the store knows, in registration order; empty until it reported
    // itself initialised.
    virtual std::vector<StoreProduct> Products() const = 0;
    // Ends in processPurchase or onPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Finishes a purchase that processPurchase answered Pending.
    virtual void ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Whether the store can restore earlier purchases on request.
    virtual bool HasRestoreExtension() const = 0;
    // Hands the non-consumables bought before to processPurchase again, then answers.
    virtual void RestoreTransactions(RestoreCallback onDone) = 0;
};

} // namespace Platform::Sdk
