#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton/MonoSingleton.h"
#include "platform/core/Routine.h"
#include "platform/sdk/store/IStore.h"

// The game's bridge to the store kit: it registers the game's twelve products, buys one product
// at a time for the shop with a success and a failure callback, gives the store's price of a
// product, and restores earlier purchases on request (with a 5 s limit). Every purchase the store
// hands over, asked for in this run or not (pending from an earlier run, restored), also goes to
// the one delivery handler the shop installs, which grants by product id; until one is installed
// the purchases wait here, and the store is told they are not granted yet. Every line it writes
// is an error-level "[IAP] " line.
class IAPManager : public Tovrik::Singleton::MonoSingleton<IAPManager> {
public:
    using InitCallback = std::function<void(bool isSuccess)>;
    using ProcessCompletedCallback = std::function<void(const std::string& productId)>;
    using ProcessFailedCallback =
        std::function<void(const std::string& productId, const std::string& reason)>;
    using RestoreCallback = std::function<void(bool isSuccess)>;
    using DeliveryHandler = std::function<void(const std::string& productId)>;

    static constexpr const char* noadsbundlepack = "com.pennfold.game.noadsbundlepack";
    static constexpr const char* specialbundlepack = "com.pennfold.game.specialbundlepack";
    static constexpr const char* coinpack1 = "com.pennfold.game.coinpack1";
    static constexpr const char* coinpack2 = "com.pennfold.game.coinpack2";
    static constexpr const char* coinpack3 = "com.pennfold.game.coinpack3";
    static constexpr const char* coinpack4 = "com.pennfold.game.coinpack4";
    static constexpr const char* coinpack5 = "com.pennfold.game.coinpack5";
    static constexpr const char* booster_undo_x10 = "com.pennfold.game.undox10";
    static constexpr const char* booster_freeze_x7 = "com.pennfold.game.freeze7";
    static constexpr const char* booster_revive_x5 = "com.pennfold.game.revive5";
    static constexpr const char* booster_ufo_x5 = "com.pennfold.game.ufo5";
    static constexpr const char* noads = "com.pennfold.game.noads";

    // The failure text of a purchase asked for while the store is not ready.
    static constexpr const char* InitFailedText = "Init failed !";
    // Game-time seconds a restore waits for the store's answer before it reports false.
    static constexpr double RestoreTimeoutSeconds = 5;

    // The products, in the order they are registered with the store.
    static const std::array<Platform::Sdk::StoreProductDefinition, 12>& Products();

    // Registers the products with the store kit in use and starts it; the store's answer goes to
    // onInitResult (when given) later. IsInitialized is true at once.
    virtual void Init(InitCallback onInitResult = {});
    // With the store ready: starts the purchase; the store's answer ends in onProcessCompleted or
    // onProcessFailed (the failure reason's name). Without it: onProcessFailed(productId,
    // "Init failed !") at once. Each call replaces the callbacks of an earlier purchase.
    void BuyProduct(const std::string& productId, ProcessCompletedCallback onProcessCompleted,
                    ProcessFailedCallback onProcessFailed);
    // The store's price text of the product; empty while the store is not ready or does not know it.
    std::string GetProductPrice(const std::string& productId) const;
    // Asks the store to restore earlier purchases, unless one has succeeded in this run or the
    // store is not ready (then onRestoreCompleted(false) at once). Without an answer within 5 s
    // of game time it reports false; a later answer still counts and is reported again.
    virtual void RestoreProduct(RestoreCallback onRestoreCompleted = {});
    // A restore has succeeded in this run.
    virtual bool IsRestored() const { return _isRestored; }

    // The one handler every delivered purchase goes to, by product id; purchases that waited for
    // one go to it now. None: later purchases wait again.
    void SetOnPurchaseDelivered(DeliveryHandler handler);

    bool IsInitialized() const { return _isInited; }
    // The store reported itself initialised.
    bool IsStoreReady() const { return _isStoreReady; }
    bool HasRestoreExtension() const { return _hasRestoreExtension; }
    bool IsBuyingProduct() const { return _isBuyingProduct; }

private:
    Platform::Sdk::StoreListener MakeListener();
    void OnInitialized();
    void OnInitializeFailed(Platform::Sdk::StoreInitializationFailureReason reason,
                            const std::string& message);
    Platform::Sdk::StoreProcessingResult ProcessPurchase(const Platform::Sdk::StorePurchase& purchase);
    void OnPurchaseFailed(const std::string& productId, Platform::Sdk::StorePurchaseFailureReason reason);
    // The success path of a purchase: the delivery handler, then the purchase's callback.
    void Delivered(const std::string& productId);
    void OnRestore(bool success, const std::string& message);
    Platform::Routine RestoreTimeout();

    InitCallback _onInitializeResult;
    ProcessCompletedCallback _onProcessPurchaseResult;
    ProcessFailedCallback _onPurchaseFailedResult;
    RestoreCallback _onRestoreResult;
    DeliveryHandler _onPurchaseDelivered;
    bool _isInited = false;
    // The kit in use when Init ran: the store controller once it is ready.
    std::shared_ptr<Platform::Sdk::IStore> _store;
    bool _isStoreReady = false;
    bool _hasRestoreExtension = false;
    bool _isRestored = false;
    bool _isBuyingProduct = false;
    Platform::RoutineHandle _restoreTimeout;
    // Purchases handed over while no delivery handler was installed.
    std::vector<Platform::Sdk::StorePurchase> _undelivered;
};
