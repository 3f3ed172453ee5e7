/*
 * Drives the purchase manager against a fake store and checks what reaches its callbacks, its
 * delivery handler and the log. Tests script the fake first, then call Init and step frames so
 * that the store's answers arrive. A purchase reports through the callbacks given to BuyProduct,
 * while the goods are granted through the handler set with SetOnPurchaseDelivered. That handler
 * also receives restored products, deliveries that no purchase asked for, and purchases left over
 * from an earlier run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/World.h"
#include "platform/sdk/store/Store.h"
#include "services/iap/IAPManager.h"

namespace {

using Platform::Sdk::FakeStore;
using Platform::Sdk::KitTiming;
using Platform::Sdk::StoreProcessingResult;
using Platform::Sdk::StoreProductType;
using Platform::Sdk::StorePurchaseFailureReason;

class IAPManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::World::Instance().Reset();
        Platform::FrameLoop::ResetTime();
        // Runs what an earlier test left queued, so that it cannot run during this test's own
        // steps.
        Platform::MainThreadQueue::RunPending();
        // The fake is current before the manager exists, so the manager has no chance to reach
        // another store.
        Platform::Sdk::Store::SetCurrent(store);
        iap = Platform::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
    }
    void TearDown() override {
        // The world goes first, so that the manager is gone before its store is taken away.
        Platform::World::Instance().Reset();
        Platform::Sdk::Store::SetCurrent(nullptr);
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // Each step is a tenth of a second, so ten steps make one second; the restore timeout
            // test counts on this.
            Platform::FrameLoop::Step(0.1);
        }
    }
    // Started and ready, with the grants of every delivery noted.
    void StartReady() {
        iap->SetOnPurchaseDelivered([this](const std::string& id) { delivered.push_back(id); });
        iap->Init();
        Steps(1);
        ASSERT_TRUE(iap->IsStoreReady());
    }

    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
    // Belongs to its object in the world, not to the test. After a World reset it has to be
    // created again before use.
    IAPManager* iap = nullptr;
    std::vector<std::string> delivered;
};

TEST_F(IAPManagerTest, RegistersTheTwelveProductsInOrderWithTheirKinds) {
    iap->Init();
    const auto& registered = store->Registered();
    // Fatal on a mismatch, because the loop below indexes both lists by the same position.
    ASSERT_EQ(registered.size(), 12u);
    const std::vector<std::pair<std::string, StoreProductType>> expected{
        {"com.pennfold.game.noadsbundlepack", StoreProductType::NonConsumable},
        {"com.pennfold.game.specialbundlepack", StoreProductType::NonConsumable},
        {"com.pennfold.game.coinpack1", StoreProductType::Consumable},
        {"com.pennfold.game.coinpack2", StoreProductType::Consumable},
        {"com.pennfold.game.coinpack3", StoreProductType::Consumable},
        {"com.pennfold.game.coinpack4", StoreProductType::Consumable},
        {"com.pennfold.game.coinpack5", StoreProductType::Consumable},
        {"com.pennfold.game.undox10", StoreProductType::Consumable},
        {"com.pennfold.game.freeze7", StoreProductType::Consumable},
        {"com.pennfold.game.revive5", StoreProductType::Consumable},
        {"com.pennfold.game.ufo5", StoreProductType::Consumable},
        {"com.pennfold.game.noads", StoreProductType::NonConsumable},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(registered[i].id, expected[i].first) << i;
        EXPECT_EQ(registered[i].type, expected[i].second) << i;
    }
    // No frame has been stepped yet: IsInitialized tells that Init has run, IsStoreReady that the
    // store has answered.
    EXPECT_TRUE(iap->IsInitialized());
    EXPECT_FALSE(iap->IsStoreReady());
}

TEST_F(IAPManagerTest, StartsReadyOrFailedAndLogsWhichWithTheExtension) {
    Platform::LogCapture log;
    // Collecting the results in a list shows a callback that is called twice, which a single bool
    // would hide.
    std::vector<bool> results;
    iap->Init([&](bool ok) { results.push_back(ok); });
    Steps(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("[IAP] OnInitialized m_GooglePlayStoreExtensions:  True"));

    // The second half needs a new manager, because the first one has already started with a
    // working store.
    Platform::World::Instance().Reset();
    store = std::make_shared<FakeStore>();
    store->initFailure = Platform::Sdk::StoreInitializationFailureReason::NoProductsAvailable;
    Platform::Sdk::Store::SetCurrent(store);
    iap = Platform::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
    results.clear();
    iap->Init([&](bool ok) { results.push_back(ok); });
    Steps(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("[IAP] OnInitializeFailed"));
    std::string failure;
    // No frame is stepped afterwards: once the start has failed, a purchase is refused inside the
    // call itself.
    iap->BuyProduct(IAPManager::coinpack1, {},
                    [&](const std::string&, const std::string& reason) { failure = reason; });
    EXPECT_EQ(failure, "Init failed !");
}

TEST_F(IAPManagerTest, BuyingBeforeTheStoreIsReadyFailsAtOnceWithInitFailed) {
    // The store never answers in this test, so the manager stays between Init and ready.
    store->initTiming = KitTiming::Held();
    iap->Init();
    std::vector<std::string> failures;
    iap->BuyProduct(IAPManager::noads, {}, [&](const std::string& id, const std::string& reason) {
        failures.push_back(id + "|" + reason);
    });
    EXPECT_EQ(failures, std::vector<std::string>{"com.pennfold.game.noads|Init failed !"});
    // The refusal comes from the manager; the purchase is not passed on to be tried later.
    EXPECT_TRUE(store->PurchasesAsked().empty());
    EXPECT_EQ(iap->GetProductPrice(IAPManager::noads), "");
}

TEST_F(IAPManagerTest, EachFailureReasonReachesTheFailCallbackByNameAndADuplicateCountsAsBought) {
    struct Case {
        StorePurchaseFailureReason reason;
        const char* name;
    };
    const std::vector<Case> cases{
        {StorePurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
        {StorePurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
        {StorePurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
        {StorePurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
        {StorePurchaseFailureReason::UserCancelled, "UserCancelled"},
        {StorePurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
        {StorePurchaseFailureReason::Unknown, "Unknown"},
    };
    // One manager goes through all the cases, so each failure has to leave it able to buy again.
    StartReady();
    Platform::LogCapture log;
    for (const Case& c : cases) {
        store->purchaseFailure = c.reason;
        std::string failure;
        bool succeeded = false;
        iap->BuyProduct(
            IAPManager::coinpack2, [&](const std::string&) { succeeded = true; },
            [&](const std::string&, const std::string& reason) { failure = reason; });
        // True from the call until the answer arrives a frame later, then false again, on failure
        // too.
        EXPECT_TRUE(iap->IsBuyingProduct());
        Steps(1);
        EXPECT_EQ(failure, c.name);
        EXPECT_FALSE(succeeded) << c.name;
        EXPECT_FALSE(iap->IsBuyingProduct());
        EXPECT_TRUE(
            log.Contains(std::string("[IAP] OnPurchaseFailed - Product: 'com.pennfold.game.coinpack2', "
                                     "PurchaseFailureReason: ") +
                         c.name));
    }
    // None of the failures above may grant anything.
    EXPECT_TRUE(delivered.empty());

    // The store reports this as a failure, but it means that the product is already bought. The
    // manager therefore takes the success path: the success callback and the delivery handler both
    // run, and the fail callback stays silent.
    store->purchaseFailure = StorePurchaseFailureReason::DuplicateTransaction;
    std::string bought;
    std::string failure;
    iap->BuyProduct(
        IAPManager::noads, [&](const std::string& id) { bought = id; },
        [&](const std::string&, const std::string& reason) { failure = reason; });
    Steps(1);
    EXPECT_EQ(bought, IAPManager::noads);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(delivered, std::vector<std::string>{IAPManager::noads});
}

TEST_F(IAPManagerTest, ACancelledPurchaseThenADeliveryOfAnotherProductGrantsTheOther) {
    StartReady();
    store->purchaseFailure = StorePurchaseFailureReason::UserCancelled;
    std::vector<std::string> successes;
    iap->BuyProduct(IAPManager::coinpack1, [&](const std::string& id) { successes.push_back(id); }, {});
    Steps(1);
    // Arrives without a BuyProduct for it, as a purchase approved later would, and is granted by
    // its own id and not by that of the last product asked for.
    store->Deliver(IAPManager::booster_ufo_x5);
    Steps(1);
    EXPECT_EQ(delivered, std::vector<std::string>{IAPManager::booster_ufo_x5});
    // The success callback of the cancelled purchase is still set and hears of the delivery.
    EXPECT_EQ(successes, std::vector<std::string>{IAPManager::booster_ufo_x5});
    ASSERT_EQ(store->ProcessedPurchases().size(), 1u);
    // With a handler set, the goods are granted during processing, so the purchase can be
    // completed at once.
    EXPECT_EQ(store->ProcessedPurchases()[0].result, StoreProcessingResult::Complete);
}

TEST_F(IAPManagerTest, PurchasesPendingFromAnEarlierRunWaitForTheHandlerAndAreConfirmedOnceGranted) {
    store->pendingFromEarlierRun = {IAPManager::coinpack3, IAPManager::noads};
    iap->Init();
    Steps(1);
    ASSERT_EQ(store->ProcessedPurchases().size(), 2u);
    // No handler is set yet, so nothing has been granted. Answering Pending keeps the purchase
    // open at the store; completing it here would close it without the buyer getting anything.
    EXPECT_EQ(store->ProcessedPurchases()[0].result, StoreProcessingResult::Pending);
    EXPECT_TRUE(store->Confirmed().empty());

    // Setting the handler delivers the waiting purchases within this call, in the order they came,
    // and confirms each by its transaction id. No frame is needed.
    iap->SetOnPurchaseDelivered([this](const std::string& id) { delivered.push_back(id); });
    EXPECT_EQ(delivered, (std::vector<std::string>{IAPManager::coinpack3, IAPManager::noads}));
    EXPECT_EQ(store->Confirmed(), (std::vector<std::string>{store->ProcessedPurchases()[0].transactionId,
                                                            store->ProcessedPurchases()[1].transactionId}));
}

TEST_F(IAPManagerTest, PricesComeFromTheStoreAndAreEmptyForIdsItDoesNotKnow) {
    store->prices[IAPManager::coinpack5] = "$14.99";
    // The manager still registers this product, but the store does not know it, so its price is
    // empty like that of an id that was never registered.
    store->unknownProducts = {IAPManager::booster_revive_x5};
    StartReady();
    EXPECT_EQ(iap->GetProductPrice(IAPManager::coinpack5), "$14.99");
    // No price was set for this one, so it is the fake's own.
    EXPECT_EQ(iap->GetProductPrice(IAPManager::coinpack1), "$0.99");
    EXPECT_EQ(iap->GetProductPrice(IAPManager::booster_revive_x5), "");
    EXPECT_EQ(iap->GetProductPrice("com.pennfold.game.unknown"), "");
    EXPECT_EQ(iap->GetProductPrice(""), "");
}

TEST_F(IAPManagerTest, ARestoreDeliversTheOwnedProductsOnceAndASecondRestoreAnswersFalse) {
    store->restoredProducts = {IAPManager::noads};
    StartReady();
    Platform::LogCapture log;
    std::vector<bool> answers;
    iap->RestoreProduct([&](bool ok) { answers.push_back(ok); });
    Steps(1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(iap->IsRestored());
    // A restored product takes the same way as a bought one, through the delivery handler.
    EXPECT_EQ(delivered, std::vector<std::string>{IAPManager::noads});
    EXPECT_TRUE(log.Contains("[IAP] OnRestore: True message: restored"));

    iap->RestoreProduct([&](bool ok) { answers.push_back(ok); });
    Steps(1);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // The second call answered false from the manager's own state, without asking the store again.
    EXPECT_EQ(store->RestoresAsked(), 1);
}

TEST_F(IAPManagerTest, ARestoreWithoutAnAnswerReportsFalseAfterFiveSecondsAndALateAnswerStillCounts) {
    store->restoreTiming = KitTiming::Held();
    StartReady();
    Platform::LogCapture log;
    std::vector<bool> answers;
    iap->RestoreProduct([&](bool ok) { answers.push_back(ok); });
    // 49 steps are 4.9 seconds, just short of the limit. The two after them lead to 5.1, which
    // avoids depending on how sums of 0.1 round at exactly 5.
    Steps(49);
    EXPECT_TRUE(answers.empty());
    Steps(2);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("[IAP] OnRestore: timeout"));
    EXPECT_FALSE(iap->IsRestored());

    store->ReleaseHeld();
    Steps(1);
    // The same callback is called twice, first with false at the timeout and then with true, so a
    // caller must not treat the first answer as final.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(iap->IsRestored());
}

} // namespace
