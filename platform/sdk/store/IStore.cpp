/*
 * Turns the store's enum values into fixed names spelled like the enumerators. The functions keep
 * no state and return string literals, so a caller may hold the pointer for the whole run and must
 * not free it.
 */
#include "platform/sdk/store/IStore.h"

namespace Platform::Sdk {

const char* StoreProductTypeName(StoreProductType type) {
    // Anything but Consumable reads as NonConsumable, so a further product type would need its own
    // case here.
    return type == StoreProductType::Consumable ? "Consumable" : "NonConsumable";
}

const char* StoreInitializationFailureReasonName(StoreInitializationFailureReason reason) {
    switch (reason) {
    case StoreInitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreInitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case StoreInitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

const char* StorePurchaseFailureReasonName(StorePurchaseFailureReason reason) {
    switch (reason) {
    case StorePurchaseFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StorePurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case StorePurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case StorePurchaseFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case StorePurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case StorePurchaseFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case StorePurchaseFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case StorePurchaseFailureReason::Unknown:
        return "Unknown";
    }
    // Out-of-range values share their text with the real Unknown reason.
    return "Unknown";
}

} // namespace Platform::Sdk
