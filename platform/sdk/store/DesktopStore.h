#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/KitDelivery.h"
#include "platform/sdk/store/DesktopStoreDialog.h"
#include "platform/sdk/store/DesktopStoreReceipts.h"
#include "platform/sdk/store/DesktopStoreSettings.h"
#include "platform/sdk/store/IStore.h"

namespace Platform::Sdk {

// A store of our own on the desktop. It sells the registered products that its product list
// (DesktopStoreSettings) holds, at the list's prices. A purchase puts up a confirmation dialog
// ("Buy <title> for <price>?"): Buy makes a receipt and hands the purchase over, Cancel fails it
// with UserCancelled. Receipts live in a file of the player's data folder (DesktopStoreReceipts):
// a purchase the game has not granted yet is handed over again at the next start, and owned
// non-consumables come back with a restore, also on a fresh save. How a purchase ends:
//   store not started                      -> PurchasingUnavailable
//   product not registered or not listed   -> ProductUnavailable
//   the dialog is up, or the same non-consumable is still waiting to be granted
//                                          -> ExistingPurchasePending
//   a non-consumable the player owns       -> DuplicateTransaction
//   the receipt cannot be written          -> Unknown (nothing is bought)
class DesktopStore : public IStore {
public:
    DesktopStore(DesktopStoreSettings settings, std::filesystem::path receiptsFile);

    void Initialize(std::vector<StoreProductDefinition> products, StoreListener listener) override;
    std::vector<StoreProduct> Products() const override { return _products; }
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& transactionId) override;
    bool HasRestoreExtension() const override { return true; }
    void RestoreTransactions(RestoreCallback onDone) override;

    const DesktopStoreReceipts& Receipts() const { return _receipts; }
    const DesktopStoreDialog& Dialog() const { return _dialog; }

private:
    const StoreProduct* FindProduct(const std::string& productId) const;
    bool IsWaiting(const std::string& productId, bool finished) const;
    void OnAnswer(const StoreProduct& product, bool buy);
    void Fail(const std::string& productId, StorePurchaseFailureReason reason, const std::string& message);
    // Hands the purchase to the game; a Complete answer finishes its receipt.
    void HandOver(const StoreReceipt& receipt);
    void Finish(const std::string& transactionId);
    std::string NewTransactionId();

    DesktopStoreSettings _settings;
    DesktopStoreReceipts _receipts;
    StoreListener _listener;
    std::vector<StoreProductDefinition> _registered;
    std::vector<StoreProduct> _products;
    bool _initialized = false;
    int _transactions = 0;
    DesktopStoreDialog _dialog;
    KitDelivery _delivery;
};

} // namespace Platform::Sdk
