/*
 * Plays through purchases in the desktop store, from the dialog's buttons to the reports its
 * listener receives. Start builds a store over a receipts file that outlives it, so calling Start
 * twice acts as a restart of the game. Buy answers the dialog, and the listener notes each outcome
 * as a short text in one list, which lets tests compare the order of events. What the listener
 * answers to a delivery decides whether a receipt stays open for the next start.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/io/Files.h"
#include "platform/sdk/store/DesktopStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/platform/io/TemporaryFolder.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace {

using namespace Platform::Sdk;

const std::string NoAds = "com.pennfold.game.noads";
const std::string Coins = "com.pennfold.game.coinpack1";

// A desktop store over a receipts file of the test's own, with the outcome of every report noted.
class DesktopStoreTest : public ::testing::Test {
protected:
    void SetUp() override { SdkTest::Clean(); }
    // The listener's callbacks use this fixture's members, so the store is destroyed here, while
    // the list of reports still exists.
    void TearDown() override {
        store.reset();
        SdkTest::Clean();
    }

    void Start() {
        // The old store goes before the new one opens the same receipts file, so the two never
        // overlap.
        store.reset();
        DesktopStoreSettings settings;
        settings.products = {{NoAds, "Remove Ads", "$2.99"}, {Coins, "500 Coins", "$0.99"}};
        store = std::make_unique<DesktopStore>(settings, folder.Path() / DesktopStoreReceipts::FileName);
        StoreListener listener;
        listener.onInitialized = [this] { reports.push_back("ready"); };
        listener.onInitializeFailed = [this](auto, const std::string& message) {
            reports.push_back("failed " + message);
        };
        // The answer is read at the moment of delivery, so a test can change it between purchases.
        listener.processPurchase = [this](const StorePurchase& purchase) {
            reports.push_back("delivered " + purchase.productId);
            return answer;
        };
        listener.onPurchaseFailed = [this](const std::string& id, StorePurchaseFailureReason reason,
                                           const std::string&) {
            reports.push_back(std::string(StorePurchaseFailureReasonName(reason)) + " " + id);
        };
        store->Initialize({{NoAds, StoreProductType::NonConsumable}, {Coins, StoreProductType::Consumable}},
                          std::move(listener));
        // One frame brings the "ready" report and the delivery of purchases left open by an
        // earlier store.
        SdkTest::Steps(1);
    }
    // Starts a purchase and answers its dialog, checking the question it asks.
    void Buy(const std::string& id, bool buy, const std::string& question = {}) {
        store->InitiatePurchase(id);
        // The dialog has to be there as soon as the purchase is started, with no frame in between.
        std::optional<DesktopStoreDialog::Shown> shown = DesktopStoreDialog::Find();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->productId, id);
        if (!question.empty()) {
            // The question is a sibling of the button, so it is looked up by name from their
            // common parent.
            Platform::GameObject* card = shown->buyButton->Parent();
            EXPECT_EQ(card->Find("Question")->GetComponent<Platform::Text>()->GetText(), question);
        }
        (buy ? shown->buyButton : shown->cancelButton)->GetComponent<Platform::Button>()->Click();
        SdkTest::Steps(1);
        EXPECT_FALSE(DesktopStoreDialog::Find().has_value());
    }

    Pennfold::IoTesting::TemporaryFolder folder;
    std::unique_ptr<DesktopStore> store;
    std::vector<std::string> reports;
    StoreProcessingResult answer = StoreProcessingResult::Complete;
};

TEST_F(DesktopStoreTest, TheDialogAsksForThePriceAndBuyDeliversWhileCancelFails) {
    Start();
    ASSERT_EQ(store->Products().size(), 2u);
    EXPECT_EQ(store->Products()[0].localizedPriceString, "$2.99");
    // The question is built from the product's title and price. Cancelling reports a failure, and
    // buying the same consumable twice afterwards delivers it both times.
    Buy(Coins, false, "Buy 500 Coins for $0.99?");
    Buy(Coins, true);
    Buy(Coins, true);
    EXPECT_EQ(reports, (std::vector<std::string>{"ready", "UserCancelled " + Coins, "delivered " + Coins,
                                                 "delivered " + Coins}));
    // Granted consumables leave no receipt.
    EXPECT_TRUE(store->Receipts().All().empty());
}

TEST_F(DesktopStoreTest, AnOwnedNonConsumableIsADuplicateAndComesBackWithARestoreAfterARestart) {
    Start();
    Buy(NoAds, true, "Buy Remove Ads for $2.99?");
    // Called directly because Buy insists on a dialog to answer. Here the failure is reported
    // without a click.
    store->InitiatePurchase(NoAds);
    SdkTest::Steps(1);
    EXPECT_EQ(reports.back(), "DuplicateTransaction " + NoAds);

    reports.clear();
    Start();
    std::optional<bool> restored;
    store->RestoreTransactions([&](bool ok, const std::string&) { restored = ok; });
    SdkTest::Steps(1);
    EXPECT_EQ(restored, std::optional<bool>(true));
    // Start and restore together deliver the owned product exactly once.
    EXPECT_EQ(reports, (std::vector<std::string>{"ready", "delivered " + NoAds}));
}

TEST_F(DesktopStoreTest, APurchaseNotGrantedIsHandedOverAgainAtTheNextStart) {
    Start();
    // Pending tells the store that the goods were not granted yet, so the receipt is kept as
    // unfinished.
    answer = StoreProcessingResult::Pending;
    Buy(Coins, true);
    ASSERT_EQ(store->Receipts().All().size(), 1u);
    EXPECT_FALSE(store->Receipts().All()[0].finished);

    // Must be changed before Start, because the purchase is delivered again within it. This time
    // it is completed, which removes the receipt.
    answer = StoreProcessingResult::Complete;
    reports.clear();
    Start();
    EXPECT_EQ(reports, (std::vector<std::string>{"ready", "delivered " + Coins}));
    EXPECT_TRUE(store->Receipts().All().empty());
}

TEST_F(DesktopStoreTest, AnUnreadableReceiptsFileIsSetAsideAndAReceiptThatCannotBeWrittenBuysNothing) {
    ASSERT_TRUE(Platform::Files::WriteAtomic(folder.Path() / DesktopStoreReceipts::FileName, "{broken").ok);
    Start();
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // rfind with position 0 matches only at the beginning, which makes it a "starts with"
        // test. The rest of the name is left open.
        setAside |= entry.path().filename().string().rfind("store-receipts.json.unreadable-", 0) == 0;
    }
    EXPECT_TRUE(setAside);

    // The fault is set after Start, so it hits the purchase and not the setting aside of the
    // broken file. It is taken back right after the purchase, before the results are checked.
    Platform::Files::InjectWriteFaultForTests(Platform::Files::WriteFault::Rename);
    Buy(NoAds, true);
    Platform::Files::InjectWriteFaultForTests(Platform::Files::WriteFault::None);
    // With no receipt on disk the purchase is reported as failed and nothing is delivered, so the
    // player never holds goods without a record.
    EXPECT_EQ(reports.back(), "Unknown " + NoAds);
    EXPECT_TRUE(store->Receipts().All().empty());
}

} // namespace
