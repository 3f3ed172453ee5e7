/*
 * Drives the shop from a catalogue to a granted reward: a purchase or delivery passes through a
 * fake store, and the tests look at the coins, helps, ads flag, reward screens and save record it
 * leaves. The fixture starts the currency and help services and shares their runtime data with the
 * shop, while a test starts the shop itself once the save record is as it wants it. Store answers
 * are checked after a frame step. A last test needs no fixture and covers loading the catalogue
 * and refusing broken text.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "modules/help/HelpConfigDatabase.h"
#include "modules/help/HelpManager.h"
#include "modules/help/HelpModelRuntimeData.h"
#include "modules/shop/ShopManager.h"
#include "modules/shop/ShopModel_LimitedTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/DateTime.h"
#include "platform/sdk/store/Store.h"
#include "services/ads/AdsManager.h"
#include "services/iap/IAPManager.h"
#include "tests/modules/ModulesTestSupport.h"

namespace {

using namespace Pennfold::ModuleShop;
using Pennfold::ModuleHelp::HelpType;

// The facade, counting the banner hides it is asked for.
class RecordingAds : public AdsManager {
public:
    int bannerHides = 0;
    void HideBannerAds() override { ++bannerHides; }
};

// Builds seven products in a fixed order: two bundles, remove-ads, two coin packs and two
// boosters. The tests rely on that order and on the amounts. The window length applies to both
// bundles, and its default of one hour contains a first open 600 seconds ago but not one 7200
// seconds ago.
ShopConfigDatabase Catalogue(std::int32_t windowSeconds = 3600) {
    // Both bundles hold the same two items, and their order here is the order expected on the
    // reward screen.
    const std::vector<ShopItemConfig_Help> bundleItems{{"help/undo", 5, HelpType::undo},
                                                       {"help/freeze", 3, HelpType::freezeTime}};
    return ShopConfigDatabase(
        ShopConfig_BundleItems_LimitedTime(IAPManager::specialbundlepack, "UIShop_View_LimitedTime",
                                           windowSeconds, bundleItems),
        ShopConfig_BundleItems_NoAds_LimitedTime(IAPManager::noadsbundlepack, "UIShop_View_LimitedTime",
                                                 windowSeconds, bundleItems),
        ShopConfig_RemoveAds(IAPManager::noads, "UIShop_View"),
        {ShopConfig_CoinPack(IAPManager::coinpack1, "UIShop_View_Coins", ShopItemConfig_Coin("ui/coin", 500)),
         ShopConfig_CoinPack(IAPManager::coinpack2, "UIShop_View_Coins",
                             ShopItemConfig_Coin("ui/coin", 1200))},
        {ShopConfig_Booster(IAPManager::booster_undo_x10, "UIShop_View_Booster",
                            ShopItemConfig_Help("help/undo", 10, HelpType::undo)),
         ShopConfig_Booster(IAPManager::booster_ufo_x5, "UIShop_View_Booster",
                            ShopItemConfig_Help("help/ufo", 5, HelpType::removeItem))});
}

// Gives the date in the text form the save record takes. The clock counts milliseconds, hence the
// factor: 600 seconds ago is now minus 600000.
std::string FirstOpenAgo(std::int64_t seconds) {
    return Pennfold::UserData::FormatFirstOpenDate(
        Platform::DateTime::FromUnixMilliseconds(Platform::DateTime::NowUnixMilliseconds() - seconds * 1000));
}

class ShopTest : public ModulesTesting::ModulesFixture {
protected:
    void SetUp() override {
        ModulesFixture::SetUp();
        // The fake store is made current before Init and the frame step, so that the purchasing
        // set-up runs against it.
        Platform::Sdk::Store::SetCurrent(store);
        ads = Platform::GameObject::Create("AdsManager")->AddComponent<RecordingAds>();
        iap = Platform::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
        iap->Init();
        Platform::FrameLoop::Step(1.0 / 60.0);
        // Ten minutes into a window of 3600 seconds leaves the bundles on sale for another 3000. A
        // test that wants another date sets it after this and before StartShop.
        userData->SetDateTimeFirstOpenApp(FirstOpenAgo(600));
        auto* currency = Platform::GameObject::Create("CurrencyManager")
                             ->AddComponent<Pennfold::ModuleCurrency::CurrencyManager>();
        currency->SetConfigDatabase(std::make_shared<Pennfold::ModuleCurrency::CurrencyConfigDatabase>(
            std::vector{Pennfold::ModuleCurrency::CurrencyConfig(
                Pennfold::ModuleCurrency::CurrencyType::coin,
                Pennfold::ModuleCurrency::CurrencyAdjustableType::add, 100)}));
        // The shop gets this same object later, and Coins() reaches the manager through it, so the
        // currency service has to be started before either uses it.
        currency->SetRuntimeData(currencyRuntimeData);
        Start(*currency);
        auto* helps =
            Platform::GameObject::Create("HelpManager")->AddComponent<Pennfold::ModuleHelp::HelpManager>();
        helps->SetHelpConfigDatabase(std::make_shared<Pennfold::ModuleHelp::HelpConfigDatabase>(std::vector{
            Pennfold::ModuleHelp::HelpConfig(HelpType::undo, "Undo", "help/undo", 2, true),
            Pennfold::ModuleHelp::HelpConfig(HelpType::freezeTime, "Freeze", "help/freeze", 2, true),
            Pennfold::ModuleHelp::HelpConfig(HelpType::removeItem, "UFO", "help/ufo", 2, true)}));
        helps->SetHelpModelRuntimeData(helpRuntimeData);
        Start(*helps);
        // Saves made while the two services started are dropped from the count, so a test sees
        // those of the shop alone.
        userData->saves = 0;
    }
    // The store is withdrawn before the base class resets the world. The object itself lives on in
    // the fixture's member until the fixture is destroyed.
    void TearDown() override {
        Platform::Sdk::Store::SetCurrent(nullptr);
        ModulesFixture::TearDown();
    }

    // Adds a new ShopManager over the fixture's shared runtime data and the current save record.
    // Calling it again within a test therefore plays the part of the next app start. The world
    // holds the component, so the returned pointer is not to be used after a world reset.
    ShopManager* StartShop(ShopConfigDatabase catalogue = Catalogue()) {
        auto* shop = Platform::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
        shop->SetConfigDatabase(std::make_shared<ShopConfigDatabase>(std::move(catalogue)));
        shop->SetRuntimeData(runtimeData);
        shop->SetHelpModelRuntimeData(helpRuntimeData);
        shop->SetCurrencyModelRuntimeData(currencyRuntimeData);
        // Stands in for the reward screen: one call adds one row, with one text for each item,
        // such as "ui/coin X500" for a pack of 500 coins.
        shop->SetRewardScreenOpener([this](const ShopManager::RewardList& items) {
            std::vector<std::string> row;
            for (const auto& item : items) {
                row.push_back(item->icon() + " X" + std::to_string(item->amount()));
            }
            rewardScreens.push_back(row);
        });
        Start(*shop);
        return shop;
    }
    // Returns null for an id without a model. Buy uses the result directly, so it must be given an
    // id from the started catalogue.
    std::shared_ptr<ShopModelBase> Model(const std::string& id) const {
        for (const auto& model : runtimeData->allModels()) {
            if (model->ID() == id) {
                return model;
            }
        }
        return nullptr;
    }
    // Purchase only makes the request; the frame step lets the store's answer arrive before the
    // test looks at the outcome. A failure is arranged beforehand through store->purchaseFailure.
    void Buy(const std::string& id) {
        Model(id)->Purchase();
        Platform::FrameLoop::Step(1.0 / 60.0);
    }
    std::int32_t Coins() const {
        return currencyRuntimeData->currencyManager()
            ->GetCurrencyModel(Pennfold::ModuleCurrency::CurrencyType::coin)
            ->amount();
    }
    std::int32_t Helps(HelpType type) const { return helpRuntimeData->GetHelpModel(type)->helpCount(); }

    // The fixture keeps its own handle so that tests can steer the store after it was made
    // current: set a failure, list restored products or deliver one unasked.
    std::shared_ptr<Platform::Sdk::FakeStore> store = std::make_shared<Platform::Sdk::FakeStore>();
    // The runtime data objects belong to the fixture, not to the world, so they survive a world
    // reset in the middle of a test.
    std::shared_ptr<ShopModelRuntimeData> runtimeData = std::make_shared<ShopModelRuntimeData>();
    std::shared_ptr<Pennfold::ModuleHelp::HelpModelRuntimeData> helpRuntimeData =
        std::make_shared<Pennfold::ModuleHelp::HelpModelRuntimeData>();
    std::shared_ptr<Pennfold::ModuleCurrency::CurrencyRuntimeData> currencyRuntimeData =
        std::make_shared<Pennfold::ModuleCurrency::CurrencyRuntimeData>();
    RecordingAds* ads = nullptr;
    IAPManager* iap = nullptr;
    // One inner list for each time the reward screen was opened, which tells two screens with one
    // item from one screen with two.
    std::vector<std::vector<std::string>> rewardScreens;
};

TEST_F(ShopTest, FirstStartBuildsSevenModelsInCatalogueOrderWithOneSaveAndTheNextStartAddsNone) {
    ShopManager* shop = StartShop();
    const std::vector<std::string> ids{
        IAPManager::specialbundlepack, IAPManager::noadsbundlepack, IAPManager::noads,
        IAPManager::coinpack1,         IAPManager::coinpack2,       IAPManager::booster_undo_x10,
        IAPManager::booster_ufo_x5};
    const auto& models = runtimeData->allModels();
    ASSERT_EQ(models.size(), ids.size());
    const auto& rows = userData->shopUserData().shopDatas();
    ASSERT_EQ(rows.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(models[i]->ID(), ids[i]);
        // A row built from the id alone is the expected fresh state: not purchased, with a count
        // of 0, as the saved text below shows too.
        EXPECT_EQ(rows[i], ShopData(ids[i]));
        // The two bundles come first in the catalogue, so indexes 0 and 1 must be limited-time
        // models and the other five must not.
        EXPECT_EQ(dynamic_cast<ShopModel_LimitedTime*>(models[i].get()) != nullptr, i < 2) << ids[i];
    }
    // Seven new rows are written with a single save, not one save each.
    EXPECT_EQ(userData->saves, 1);
    EXPECT_EQ(runtimeData->shopManager(), shop);
    EXPECT_EQ(models[3]->price(), "$0.99");
    EXPECT_NE(
        SavedText().find(R"("_shopUserData":{"_shopDatas":[{"_ID":"com.pennfold.game.specialbundlepack",)"
                         R"("_isPurchased":false,"_purchasedCount":0},)"),
        std::string::npos);

    // The rows exist by now, so a second start has nothing to add and must not save.
    userData->saves = 0;
    StartShop();
    EXPECT_EQ(userData->saves, 0);
    EXPECT_EQ(userData->shopUserData().shopDatas().size(), ids.size());
}

TEST_F(ShopTest, ABundleIsSoldInsideItsWindowAndNotAtALaterStartOutsideIt) {
    StartShop();
    auto bundle = std::dynamic_pointer_cast<ShopModel_LimitedTime>(Model(IAPManager::specialbundlepack));
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->isPurchasable());
    EXPECT_TRUE(bundle->dateTimeTracker()->isTracking());

    Platform::World::Instance().Reset();
    // Running SetUp again gives a new folder, save record and set of managers, so the bundle was
    // never bought here and only the date can keep it from being sold.
    SetUp();
    // 7200 seconds ago is an hour past the end of the 3600-second window.
    userData->SetDateTimeFirstOpenApp(FirstOpenAgo(2 * 3600));
    // The capture is open across both the start and the isPurchasable call, so the message is
    // found whichever of them writes it.
    Platform::LogCapture log;
    StartShop();
    bundle = std::dynamic_pointer_cast<ShopModel_LimitedTime>(Model(IAPManager::specialbundlepack));
    EXPECT_FALSE(bundle->dateTimeTracker()->isTracking());
    EXPECT_FALSE(bundle->isPurchasable());
    EXPECT_TRUE(log.Contains("[ShopModel_LimitedTime]com.pennfold.game.specialbundlepack|nonConsumable|"
                             "IsInRangeDateTime:False|isPurchased:False"));
}

TEST_F(ShopTest, AnUnreadableFirstOpenDateIsLoggedAndTheWindowsRunFromNow) {
    // This must be set before StartShop, since the start reads the date. With the windows running
    // from now, the bundle has its full hour ahead and can be bought.
    userData->SetDateTimeFirstOpenApp("not a date");
    Platform::LogCapture log;
    StartShop();
    EXPECT_TRUE(log.Contains("cannot be read; the limited-time windows run from now"));
    EXPECT_TRUE(Model(IAPManager::specialbundlepack)->isPurchasable());
}

TEST_F(ShopTest, ACoinPackBoughtTwiceAddsTwiceShowsTheRewardTwiceAndStaysPurchasable) {
    StartShop();
    const std::int32_t before = Coins();
    Buy(IAPManager::coinpack1);
    Buy(IAPManager::coinpack1);
    // Two packs of 500 coins each make 1000 on top of the starting amount.
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_EQ(rewardScreens, (std::vector<std::vector<std::string>>{{"ui/coin X500"}, {"ui/coin X500"}}));
    const ShopData* row = Model(IAPManager::coinpack1)->shopData();
    // For a coin pack the purchased flag only records that it was bought; unlike with remove-ads,
    // it does not end the sale.
    EXPECT_TRUE(row->isPurchased());
    EXPECT_EQ(row->purchasedCount(), 2);
    EXPECT_TRUE(Model(IAPManager::coinpack1)->isPurchasable());
    EXPECT_EQ(ads->bannerHides, 0);
}

TEST_F(ShopTest, RemoveAdsHidesTheBannerShowsNoRewardAndIsNotSoldAgainAlsoAfterReloading) {
    StartShop();
    int refreshes = 0;
    // Subscribed before the purchase, so the counter shows that one purchase refreshes the model
    // exactly once.
    Model(IAPManager::noads)->OnRefresh.Add([&] { ++refreshes; });
    Buy(IAPManager::noads);
    EXPECT_TRUE(userData->isRemovedAds());
    EXPECT_EQ(ads->bannerHides, 1);
    EXPECT_TRUE(rewardScreens.empty());
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(Model(IAPManager::noads)->isPurchasable());

    // A booster bought afterwards asks for the banner to go again.
    Buy(IAPManager::booster_ufo_x5);
    // The count goes from 1 to 2 although a booster does not itself remove ads. With ads not
    // removed, as in the coin pack test, it stays at 0.
    EXPECT_EQ(ads->bannerHides, 2);

    // The new record is filled from the file, so what the restarted shop knows of the purchase
    // comes from what was saved and not from memory. It is published before StartShop, which works
    // on the published record.
    auto reloaded = std::make_unique<ModulesTesting::CountingUserData>();
    ASSERT_TRUE(reloaded->SelfLoad().ok);
    userData = std::move(reloaded);
    userData->SetToStatic();
    StartShop();
    EXPECT_TRUE(userData->isRemovedAds());
    EXPECT_FALSE(Model(IAPManager::noads)->isPurchasable());
}

TEST_F(ShopTest, TheNoAdsBundleGrantsItsHelpsInOrderRemovesAdsAndStopsItsWindow) {
    StartShop();
    const std::int32_t undo = Helps(HelpType::undo);
    const std::int32_t freeze = Helps(HelpType::freezeTime);
    Buy(IAPManager::noadsbundlepack);
    // The amounts 5 and 3 come from the bundle items in Catalogue and are added to what the player
    // already had.
    EXPECT_EQ(Helps(HelpType::undo), undo + 5);
    EXPECT_EQ(Helps(HelpType::freezeTime), freeze + 3);
    EXPECT_TRUE(userData->isRemovedAds());
    EXPECT_EQ(ads->bannerHides, 1);
    EXPECT_EQ(rewardScreens, (std::vector<std::vector<std::string>>{{"help/undo X5", "help/freeze X3"}}));
    auto bundle = std::dynamic_pointer_cast<ShopModel_LimitedTime>(Model(IAPManager::noadsbundlepack));
    // Only 600 of the 3600 seconds have passed, so it is the purchase and not the clock that stops
    // the tracker.
    EXPECT_FALSE(bundle->dateTimeTracker()->isTracking());
    EXPECT_FALSE(bundle->isPurchasable());
}

TEST_F(ShopTest, DeliveriesAreGrantedByIdOnceForNonConsumablesAndUnknownIdsAreIgnored) {
    StartShop();
    Platform::LogCapture log;
    const std::int32_t before = Coins();
    // Out of the blue, then after a cancelled purchase of another product.
    store->Deliver(IAPManager::coinpack2);
    Platform::FrameLoop::Step(1.0 / 60.0);
    store->purchaseFailure = Platform::Sdk::StorePurchaseFailureReason::UserCancelled;
    Buy(IAPManager::noads);
    EXPECT_FALSE(userData->isRemovedAds());
    // The cancelled request was for noads; the coin pack arriving after it must still be granted
    // as a coin pack.
    store->Deliver(IAPManager::coinpack1);
    store->Deliver(IAPManager::noads);
    // Both noads deliveries arrive before the next frame step. The first is granted and the second
    // is logged as owned, which leaves the count at 1.
    store->Deliver(IAPManager::noads);
    store->Deliver("com.pennfold.game.unknown");
    Platform::FrameLoop::Step(1.0 / 60.0);
    // 1200 from coinpack2 and 500 from coinpack1 make 1700.
    EXPECT_EQ(Coins(), before + 1700);
    EXPECT_TRUE(userData->isRemovedAds());
    EXPECT_EQ(Model(IAPManager::noads)->shopData()->purchasedCount(), 1);
    EXPECT_TRUE(log.Contains("com.pennfold.game.noads is owned already; not granted again"));
    EXPECT_TRUE(log.Contains("com.pennfold.game.unknown is not in the catalogue; ignored"));
}

TEST_F(ShopTest, ARestoreOnAFreshSaveRemovesAdsOnce) {
    // The save holds no purchase of noads, so the restore has to grant it like a purchase: ads
    // flag, count of 1 and banner hide.
    store->restoredProducts = {IAPManager::noads};
    StartShop();
    iap->RestoreProduct();
    Platform::FrameLoop::Step(1.0 / 60.0);
    EXPECT_TRUE(userData->isRemovedAds());
    EXPECT_EQ(Model(IAPManager::noads)->shopData()->purchasedCount(), 1);
    EXPECT_EQ(ads->bannerHides, 1);
}

TEST_F(ShopTest, AFailedPurchaseChangesNothing) {
    StartShop();
    store->purchaseFailure = Platform::Sdk::StorePurchaseFailureReason::PaymentDeclined;
    const std::int32_t undo = Helps(HelpType::undo);
    // The first shop start saves its new rows, so the counter is cleared again to leave only what
    // the failed purchase might save.
    userData->saves = 0;
    Buy(IAPManager::booster_undo_x10);
    EXPECT_EQ(Helps(HelpType::undo), undo);
    EXPECT_FALSE(Model(IAPManager::booster_undo_x10)->shopData()->isPurchased());
    EXPECT_TRUE(rewardScreens.empty());
    EXPECT_EQ(userData->saves, 0);
}

TEST(ShopCatalogueTest, TheShippedCatalogueHoldsTheStoreProductsAndBrokenOnesAreRefusedByName) {
    auto shipped = ShopConfigDatabase::Load();
    ASSERT_TRUE(shipped.ok) << shipped.message;
    shipped.value->Init();
    std::vector<std::string> ids;
    for (const ShopConfigBase* config : shipped.value->allConfigs()) {
        ids.push_back(config->ID());
    }
    EXPECT_EQ(ids.size(), 12u);
    // The loop finds a store product missing from the catalogue, while the count of 12 above
    // notices a catalogue entry too many.
    for (const auto& product : IAPManager::Products()) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), product.id), ids.end()) << product.id;
    }

    // A short text that loads as it stands, though it leaves fields such as _limitedTimeInSeconds
    // out. The check below matters to the cases: if the base were refused, they would fail for
    // some other reason than their own.
    const std::string base =
        R"({"_shopConfig_BundleItems_LimitedTime":{"_ID":"b1"},"_shopConfig_BundleItems_NoAds_LimitedTime":)"
        R"({"_ID":"b2"},"_shopConfig_RemoveAds":{"_ID":"r"},"_shopConfig_CoinPacks":[{"_ID":"c","_config_Coin":)"
        R"({"_amount":5}}],"_shopConfig_Boosters":[{"_ID":"h","_config_Help":{"_amount":1,"_helpType":0}}]})";
    ASSERT_TRUE(ShopConfigDatabase::FromText(base, "base").ok);
    // One edit to the base text and a part of the message it must cause.
    struct Case {
        const char* from;
        const char* to;
        const char* fault;
    };
    // Each case breaks one thing. Renaming "r" to "b1", for instance, collides with the first
    // bundle, and the message blames the later entry. Positions in messages count from 1, so the
    // sole coin pack and its item are both #1.
    const std::vector<Case> cases{
        {R"("_ID":"r")", R"("_ID":"")", "_shopConfig_RemoveAds has no _ID"},
        {R"("_ID":"r")", R"("_ID":"b1")",
         "_shopConfig_RemoveAds: _ID b1 is the product of an earlier entry too"},
        {R"("_amount":5)", R"("_amount":0)", "_shopConfig_CoinPacks #1, item #1: _amount 0 is below 1"},
        {R"("_helpType":0)", R"("_helpType":9)", "_helpType 9 is not a HelpType"},
        {R"({"_ID":"b2"})", R"({"_ID":"b2","_limitedTimeInSeconds":-1})",
         "_limitedTimeInSeconds -1 is negative"},
        {R"("_amount":5)", R"("_amount":"five")", "unreadable value"},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy, so the edits do not add up from case to case.
        std::string text = base;
        // The text in from must occur in the base, as replace throws out_of_range when find
        // returns npos. Only the first occurrence is changed.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        auto loaded = ShopConfigDatabase::FromText(text, "case");
        ASSERT_FALSE(loaded.ok) << text;
        EXPECT_NE(loaded.message.find(c.fault), std::string::npos) << loaded.message;
    }
}

} // namespace
