/*
 * Takes each purchase through a dialog, a receipt on disk and the game's listener, in that order.
 * Initialize must come first: it loads the receipts and posts the actual start, and purchases fail
 * until that posted step has run. The game's Complete answer, or a later ConfirmPendingPurchase,
 * settles the receipt. Start, failure and restore results are posted through _delivery, and the
 * posted steps read the store's state when they run.
 */
#include "platform/sdk/store/DesktopStore.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/io/DateTime.h"

namespace Platform::Sdk {

// Checked runs here too, so a list built in code also has unique, non-empty ids; the lookups by id
// take the first match and rely on that.
DesktopStore::DesktopStore(DesktopStoreSettings settings, std::filesystem::path receiptsFile)
    : _settings(DesktopStoreSettings::Checked(std::move(settings))), _receipts(std::move(receiptsFile)) {}

void DesktopStore::Initialize(std::vector<StoreProductDefinition> products, StoreListener listener) {
    _registered = std::move(products);
    _listener = std::move(listener);
    _receipts.Load();
    std::vector<StoreProduct> known;
    for (const StoreProductDefinition& definition : _registered) {
        auto listed = std::find_if(
            _settings.products.begin(), _settings.products.end(),
            [&definition](const DesktopStoreProduct& product) { return product.id == definition.id; });
        if (listed == _settings.products.end()) {
            Log::Warning("[Store] " + definition.id + " is not in the store's product list (" +
                         DesktopStoreSettings::ContentPath + "); it cannot be bought");
            continue;
        }
        // An entry without a title is sold under its id, which the dialog then shows.
        known.push_back({definition.id, definition.type,
                         listed->title.empty() ? definition.id : listed->title, listed->price});
    }
    // One listed product is enough: of three registered with one listed, the store starts and
    // sells that one. With none listed it never sets _initialized here and reports the failure
    // instead.
    if (known.empty()) {
        const std::string message = "none of the " + std::to_string(_registered.size()) +
                                    " registered products is in the store's product list (" +
                                    DesktopStoreSettings::ContentPath + ")";
        _delivery.Post([this, message] {
            if (_listener.onInitializeFailed) {
                _listener.onInitializeFailed(StoreInitializationFailureReason::NoProductsAvailable, message);
            }
        });
        return;
    }
    // Products and the flag are set before onInitialized is called, so the listener can read the
    // products or begin a purchase from inside that callback.
    _delivery.Post([this, known = std::move(known)] {
        _products = known;
        _initialized = true;
        if (_listener.onInitialized) {
            _listener.onInitialized();
        }
        // Purchases an earlier run made but did not see granted.
        std::vector<StoreReceipt> pending;
        // Collected as copies first, because a Complete answer in HandOver changes the receipts
        // list and would invalidate this loop's iterator. Receipts for products that are not on
        // sale now are passed over and stay in the file.
        for (const StoreReceipt& receipt : _receipts.All()) {
            if (!receipt.finished && FindProduct(receipt.productId) != nullptr) {
                pending.push_back(receipt);
            }
        }
        for (const StoreReceipt& receipt : pending) {
            HandOver(receipt);
        }
    });
}

const StoreProduct* DesktopStore::FindProduct(const std::string& productId) const {
    auto found = std::find_if(_products.begin(), _products.end(),
                              [&productId](const StoreProduct& product) { return product.id == productId; });
    return found == _products.end() ? nullptr : &*found;
}

// With finished true this finds a product the player owns; with false, one whose purchase the game
// has not granted yet.
bool DesktopStore::IsWaiting(const std::string& productId, bool finished) const {
    const std::vector<StoreReceipt>& receipts = _receipts.All();
    return std::any_of(receipts.begin(), receipts.end(), [&](const StoreReceipt& receipt) {
        return receipt.productId == productId && receipt.finished == finished;
    });
}

// The first check that matches decides the reason, so an owned product asked for while the dialog
// is up gives ExistingPurchasePending, not DuplicateTransaction. Only non-consumables are checked
// against the receipts: a consumable can be bought again while an earlier one is still pending.
void DesktopStore::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = _initialized ? FindProduct(productId) : nullptr;
    if (!_initialized) {
        Fail(productId, StorePurchaseFailureReason::PurchasingUnavailable, "the store has not started");
    } else if (product == nullptr) {
        Fail(productId, StorePurchaseFailureReason::ProductUnavailable,
             productId + " is not sold by this store");
    } else if (_dialog.IsShown()) {
        Fail(productId, StorePurchaseFailureReason::ExistingPurchasePending,
             "another purchase waits for the player's answer");
    } else if (product->type == StoreProductType::NonConsumable && IsWaiting(productId, true)) {
        Fail(productId, StorePurchaseFailureReason::DuplicateTransaction, "the player owns " + productId);
    } else if (product->type == StoreProductType::NonConsumable && IsWaiting(productId, false)) {
        Fail(productId, StorePurchaseFailureReason::ExistingPurchasePending,
             productId + " waits to be granted");
    } else {
        // The answer comes later, so the product is captured by value; the pointer into _products
        // would dangle if the list were replaced in between.
        _dialog.Show(productId, "Buy " + product->title + " for " + product->localizedPriceString + "?",
                     [this, bought = *product](bool buy) { OnAnswer(bought, buy); });
    }
}

// The product reference points into the callback's own capture. It outlives the Close below
// because the card's Answer has moved the callback to a local before calling it.
void DesktopStore::OnAnswer(const StoreProduct& product, bool buy) {
    _dialog.Close();
    if (!buy) {
        Fail(product.id, StorePurchaseFailureReason::UserCancelled, "the player cancelled the purchase");
        return;
    }
    // The receipt is written unfinished before the game hears of the purchase. If the program ends
    // between the two, the next start finds the receipt pending and hands it over, so the purchase
    // is not lost.
    StoreReceipt receipt{NewTransactionId(), product.id, false};
    if (Result kept = _receipts.Add(receipt); !kept) {
        Fail(product.id, StorePurchaseFailureReason::Unknown,
             "the receipt could not be kept, so nothing was bought: " + kept.message);
        return;
    }
    Log::Info("[Store] Bought " + product.id + " (" + receipt.transactionId + ")");
    _delivery.Post([this, receipt] { HandOver(receipt); });
}

void DesktopStore::Fail(const std::string& productId, StorePurchaseFailureReason reason,
                        const std::string& message) {
    _delivery.Post([this, productId, reason, message] {
        if (_listener.onPurchaseFailed) {
            _listener.onPurchaseFailed(productId, reason, message);
        }
    });
}

void DesktopStore::HandOver(const StoreReceipt& receipt) {
    // Without a processPurchase callback the purchase counts as Pending, which leaves its receipt
    // for a later confirmation or start.
    const StoreProcessingResult result =
        _listener.processPurchase ? _listener.processPurchase({receipt.productId, receipt.transactionId})
                                  : StoreProcessingResult::Pending;
    if (result == StoreProcessingResult::Complete) {
        Finish(receipt.transactionId);
    }
}

void DesktopStore::ConfirmPendingPurchase(const std::string& transactionId) {
    Finish(transactionId);
}

void DesktopStore::Finish(const std::string& transactionId) {
    const std::vector<StoreReceipt>& receipts = _receipts.All();
    auto receipt = std::find_if(receipts.begin(), receipts.end(), [&transactionId](const StoreReceipt& r) {
        return r.transactionId == transactionId;
    });
    // Both HandOver and ConfirmPendingPurchase end here, so the same id can arrive twice. A
    // restored purchase answered with Complete also stops here, since its receipt is already
    // finished.
    if (receipt == receipts.end() || receipt->finished) {
        return;
    }
    const StoreProduct* product = FindProduct(receipt->productId);
    // A non-consumable's receipt is kept as finished, which blocks a second purchase and feeds
    // restores; a granted consumable's receipt is dropped.
    const bool owned = product != nullptr && product->type == StoreProductType::NonConsumable;
    if (Result written = _receipts.Finish(transactionId, owned); !written) {
        Log::Error("[Store] " + transactionId +
                   " stays pending and is handed over again at the next start: " + written.message);
    }
}

void DesktopStore::RestoreTransactions(RestoreCallback onDone) {
    _delivery.Post([this, onDone = std::move(onDone)] {
        if (!_initialized) {
            if (onDone) {
                onDone(false, "the store has not started");
            }
            return;
        }
        // Copies again, because the game's code runs during HandOver and may change the receipts.
        // Each purchase comes back under its original transaction id.
        std::vector<StoreReceipt> owned;
        for (const StoreReceipt& receipt : _receipts.All()) {
            const StoreProduct* product = FindProduct(receipt.productId);
            if (receipt.finished && product != nullptr && product->type == StoreProductType::NonConsumable) {
                owned.push_back(receipt);
            }
        }
        for (const StoreReceipt& receipt : owned) {
            HandOver(receipt);
        }
        if (onDone) {
            onDone(true, std::to_string(owned.size()) + (owned.size() == 1 ? " purchase" : " purchases") +
                             " restored");
        }
    });
}

// The counter separates ids made in the same millisecond, ending in -1 and -2 for instance. It
// starts over with each store object, where the time part tells the runs apart.
std::string DesktopStore::NewTransactionId() {
    return "desktop-" + std::to_string(DateTime::NowUnixMilliseconds()) + "-" +
           std::to_string(++_transactions);
}

} // namespace Platform::Sdk
