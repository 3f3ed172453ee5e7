/*
 * Checks the shop screen, the limited-time countdown text, two reward screens and the stand-alone
 * buy button against offers made in the tests. The fixture collects models in a list, and that
 * list must be handed to the shared runtime data before a shop view is shown or enabled, because
 * the views find their offers there. Results are read back from the object tree by name, text and
 * active state. Buying runs the other way, from a tap or click to the model's purchase counter,
 * and a model's change of state reaches the views when its OnRefresh event is invoked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "modules/shop/ShopConfig.h"
#include "modules/shop/ShopModelBase.h"
#include "modules/shop/ShopModelRuntimeData.h"
#include "modules/shop/UIShop_ViewBase.h"
#include "modules/shop/UIShop_View_LimitedTime.h"
#include "modules/shop/UI_ShopModelView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/screens/ScreenTemplates.h"
#include "shell/screens/UIReward_General.h"
#include "shell/screens/UIShop.h"
#include "shell/screens/UIShop_Reward.h"

namespace ShellTest {
namespace {

using namespace Pennfold::ModuleShop;

// An offer whose purchasability the test sets, counting its purchases.
class TestModel : public ShopModel {
public:
    using ShopModel::ShopModel;
    // Changing this flag tells nobody: a test must invoke OnRefresh afterwards for views that are
    // already up to notice.
    bool purchasable = true;
    int purchases = 0;
    bool isPurchasable() const override { return purchasable; }
    // Leaves purchasable as it is, so an offer stays on sale after a purchase until the test says
    // otherwise.
    void Purchase() override { ++purchases; }
};

class ShopScreens : public ShellFixture {
protected:
    // Calls Clean and builds its own manager instead of running the base SetUp, so the screens are
    // created with this fixture's runtime data in their context.
    void SetUp() override {
        Clean();
        ScreenTemplateContext context;
        context.shopModelRuntimeData = runtimeData;
        manager = ScreenTable::CreateManager(context);
    }

    // Appends the model to the list, so its index is the order of the Add calls. The model reaches
    // the runtime data later, when a test passes the whole list to SetAllModels.
    std::shared_ptr<TestModel> Add(std::shared_ptr<const ShopConfigBase> config) {
        auto model = std::make_shared<TestModel>(nullptr, std::move(config));
        models.push_back(model);
        return model;
    }
    UIShop* ShowShop() {
        // The list is copied into a temporary one through its iterators, which also turns the
        // TestModel pointers into the pointer type SetAllModels takes. It has to come before
        // ShowGUI, which builds the sections from it.
        runtimeData->SetAllModels({models.begin(), models.end()});
        manager->ShowGUI(GUIName::UIShopHandler);
        Steps(1);
        return manager->GetGUI<UIShop>(GUIName::UIShopHandler);
    }
    GameObject& Sections(UIShop* shop) { return *shop->GetGameObject().Find("Panel/List/Sections"); }
    // The section objects shown, in order: "Header NAME" and "Content NAME".
    std::vector<std::string> ShownSections(UIShop* shop) {
        std::vector<std::string> names;
        GameObject& sections = Sections(shop);
        for (int i = 0; i < sections.ChildCount(); ++i) {
            // Tests the section's own flag and not its children's, so a content section whose
            // offers are all hidden is still listed.
            if (sections.Child(i)->ActiveSelf()) {
                names.push_back(sections.Child(i)->Name());
            }
        }
        return names;
    }
    static std::string TextOf(GameObject& object) { return object.GetComponent<Text>()->GetText(); }

    std::shared_ptr<ShopModelRuntimeData> runtimeData = std::make_shared<ShopModelRuntimeData>();
    std::vector<std::shared_ptr<TestModel>> models;
};

const std::vector<ShopItemConfig_Help> BundleItems{{"help/undo", 5, Pennfold::ModuleHelp::HelpType::undo}};

// The offers are added as coin, booster, bundle, remove ads, coin, but shown as bundle, remove
// ads, coin, booster. The order of adding therefore cannot be what sorts the sections.
TEST_F(ShopScreens, SectionsFollowTheCatalogueOrderUnderTheirHeadersWithTheOfferContent) {
    Add(std::make_shared<ShopConfig_CoinPack>("com.pennfold.game.coinpack1", "UIShop_View_Coins",
                                              ShopItemConfig_Coin("ui/coin", 500)));
    Add(std::make_shared<ShopConfig_Booster>(
        "com.pennfold.game.undox10", "UIShop_View_Booster",
        ShopItemConfig_Help("help/undo", 10, Pennfold::ModuleHelp::HelpType::undo)));
    Add(std::make_shared<ShopConfig_BundleItems_LimitedTime>("com.pennfold.game.specialbundlepack",
                                                             "UIShop_View_LimitedTime", 3600, BundleItems));
    Add(std::make_shared<ShopConfig_RemoveAds>("com.pennfold.game.noads", "UIShop_View"));
    Add(std::make_shared<ShopConfig_CoinPack>("com.pennfold.game.coinpack2", "UIShop_View_Coins",
                                              ShopItemConfig_Coin("ui/coin", 1200)));
    LogCapture log;
    UIShop* shop = ShowShop();

    EXPECT_EQ(ShownSections(shop),
              (std::vector<std::string>{"Header BUNDLE", "Content BUNDLE", "Header REMOVE ADS",
                                        "Content REMOVE ADS", "Header COIN", "Content COIN", "Header BOOSTER",
                                        "Content BOOSTER"}));
    // Five models make four groups because the two coin packs share one section.
    EXPECT_TRUE(log.Contains("[UIShop]Show|allModels.Count:5|groupedModels.Count:4"));
    GameObject& sections = Sections(shop);
    EXPECT_EQ(TextOf(*sections.Find("Header REMOVE ADS/Name")), "REMOVE ADS");
    EXPECT_EQ(TextOf(*sections.Find("Header COIN/Name")), "COIN");
    GameObject* coins = sections.Find("Content COIN");
    ASSERT_EQ(coins->ChildCount(), 2);
    // An offer's object is named after the last part of its id: "com.pennfold.game.coinpack1"
    // gives "coinpack1". The paths below rely on that.
    EXPECT_EQ(coins->Child(0)->Name(), "coinpack1");
    EXPECT_EQ(TextOf(*coins->Find("coinpack1/Description")), "500 COINS");
    EXPECT_EQ(TextOf(*coins->Find("coinpack2/Description")), "1200 COINS");
    // A booster shows its amount with an X in front, so 10 becomes "X10", while a coin pack of 500
    // reads "500 COINS".
    EXPECT_EQ(TextOf(*sections.Find("Content BOOSTER/undox10/Description")), "X10");
    EXPECT_FALSE(shop->GetGameObject().Find("Panel/BtnMoreOffers")->ActiveSelf());

    // A tap on an offer's buy button buys its model.
    Tap(CentreOf(*coins->Find("coinpack2/BtnBuy")));
    // Index 4 is the fifth offer added, coinpack2. Index 0 is coinpack1 in the same section, which
    // shows that the tap reached one button and not its neighbour.
    EXPECT_EQ(models[4]->purchases, 1);
    EXPECT_EQ(models[0]->purchases, 0);
}

TEST_F(ShopScreens, ASectionWhoseOffersAreAllHiddenLosesItsHeaderAndAShowStartsFromAnEmptyList) {
    auto noAds = Add(std::make_shared<ShopConfig_RemoveAds>("com.pennfold.game.noads", "UIShop_View"));
    Add(std::make_shared<ShopConfig_CoinPack>("com.pennfold.game.coinpack1", "UIShop_View_Coins",
                                              ShopItemConfig_Coin("ui/coin", 500)));
    UIShop* shop = ShowShop();
    // Two offers in two sections give two headers and two contents.
    EXPECT_EQ(ShownSections(shop).size(), 4u);

    // Bought while the shop is up: the view hides and its header with it.
    noAds->purchasable = false;
    noAds->OnRefresh.Invoke();
    // The header goes, but the content object stays active and just its offer inside is hidden, so
    // three names remain.
    EXPECT_EQ(ShownSections(shop),
              (std::vector<std::string>{"Content REMOVE ADS", "Header COIN", "Content COIN"}));
    EXPECT_FALSE(Sections(shop).Find("Content REMOVE ADS/noads")->ActiveSelf());

    // The second show starts with the offer already bought, so the header must be missing without
    // another OnRefresh.
    manager->HideGUI(GUIName::UIShopHandler);
    Steps(1);
    shop = ShowShop();
    Steps(1);
    EXPECT_EQ(ShownSections(shop),
              (std::vector<std::string>{"Content REMOVE ADS", "Header COIN", "Content COIN"}));
    // ChildCount includes hidden children, so it is 4 although three are shown: two headers and
    // two contents. Sections left over from the first show would raise it.
    EXPECT_EQ(Sections(shop).ChildCount(), 4);
}

TEST_F(ShopScreens, TheCountdownShowsWholeHoursAndStopsAtZero) {
    using namespace std::chrono;
    struct Case {
        milliseconds left;
        const char* text;
    };
    // Hours are not split into days: 24 h + 2 h + 3 min + 4 s reads "26H 3M 4S". Parts of a second
    // are cut off, so 59.999 s still shows 59, and a time already past, such as -30 s, shows zero.
    const std::vector<Case> cases{
        {hours(24) + hours(2) + minutes(3) + seconds(4), "26H 3M 4S"},
        {seconds(59), "0H 0M 59S"},
        {seconds(59) + milliseconds(999), "0H 0M 59S"},
        {hours(1), "1H 0M 0S"},
        {milliseconds(0), "0H 0M 0S"},
        {-seconds(30), "0H 0M 0S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIShop_View_LimitedTime::FormatTimeLeft(c.left), c.text) << c.left.count();
    }
}

TEST_F(ShopScreens, RewardScreensShowTheirRowsInOrderAndRemoveThemAtTheNextShowAndAtContinue) {
    using Items = UIShop_Reward::Data::ShopItemRewards;
    auto undo = std::make_shared<ShopItemConfig_Help>("help/undo", 5, Pennfold::ModuleHelp::HelpType::undo);
    auto freeze =
        std::make_shared<ShopItemConfig_Help>("help/freeze", 3, Pennfold::ModuleHelp::HelpType::freezeTime);
    auto coins = std::make_shared<ShopItemConfig_Coin>("ui/coin", 500);
    // Turns the visible rows into "icon amount" strings, top to bottom, so icon, amount and order
    // are compared at once. Both reward screens keep their rows under Panel/Rows, so one reader
    // serves them.
    auto rows = [](GameObject& screen) {
        std::vector<std::string> shown;
        GameObject* container = screen.Find("Panel/Rows");
        for (int i = 0; i < container->ChildCount(); ++i) {
            GameObject* row = container->Child(i);
            if (row->ActiveSelf()) {
                shown.push_back(row->GetComponent<UIRewardRowViewBase>()->rewardIcon()->Sprite() + " " +
                                row->GetComponent<UIRewardRowViewBase>()->tmpAmount()->GetText());
            }
        }
        return shown;
    };
    manager->ShowGUI(GUIName::UIShop_RewardHandler,
                     {std::make_shared<UIShop_Reward::Data>(Items{undo, freeze})});
    // The pointer is kept across the hide and the second show below, which relies on the manager
    // using the same screen object again.
    auto* reward = manager->GetGUI<UIShop_Reward>(GUIName::UIShop_RewardHandler);
    EXPECT_EQ(rows(reward->GetGameObject()), (std::vector<std::string>{"help/undo X5", "help/freeze X3"}));

    // Hidden without a Continue and shown again: only the new purchase's rows.
    manager->HideGUI(GUIName::UIShop_RewardHandler);
    Steps(30);
    // The new purchase has one row where the old one had two, so a row that was left over would
    // show up in the comparison.
    manager->ShowGUI(GUIName::UIShop_RewardHandler, {std::make_shared<UIShop_Reward::Data>(Items{coins})});
    Steps(1);
    EXPECT_EQ(rows(reward->GetGameObject()), std::vector<std::string>{"ui/coin X500"});

    Steps(30);
    Tap(CentreOf(*reward->GetGameObject().Find("Panel/BtnContinue")));
    Steps(30);
    EXPECT_TRUE(rows(reward->GetGameObject()).empty());
    // Continue drops the purchase data as well as the rows.
    EXPECT_EQ(reward->data(), nullptr);

    // This screen takes icon and amount pairs instead of shop items. The listed order is not
    // alphabetical, so a container that sorted its keys would fail here.
    manager->ShowGUI(GUIName::UIReward_GeneralHandler,
                     {std::make_shared<UIReward_General::Data>(UIReward_General::Data::IconAmountDict{
                         {"help/undo", 1}, {"help/freeze", 1}, {"help/ufo", 1}})});
    auto* general = manager->GetGUI<UIReward_General>(GUIName::UIReward_GeneralHandler);
    EXPECT_EQ(rows(general->GetGameObject()),
              (std::vector<std::string>{"help/undo X1", "help/freeze X1", "help/ufo X1"}));
}

TEST_F(ShopScreens, AStandAloneButtonFindsItsEntryByIdHidesWhenItCannotBeBoughtAndBuysOnClick) {
    auto noAds = Add(std::make_shared<ShopConfig_RemoveAds>("com.pennfold.game.noads", "UIShop_View"));
    runtimeData->SetAllModels({models.begin(), models.end()});
    // Builds a holder with a button below it and returns the button. The view sits on the holder
    // and switches the button off, so a hidden button does not disable the view that must show or
    // hide it.
    auto place = [this](const std::string& id) {
        GameObject* holder = GameObject::Create("Holder " + id);
        GameObject* buttonObject = GameObject::Create("Btn", holder);
        auto* button = buttonObject->AddComponent<Button>();
        // The holder is inactive while the view is added and filled. Its first enabling then
        // happens at SetActive(true), when runtime data, id and button are all set.
        holder->SetActive(false);
        auto* view = holder->AddComponent<UI_ShopModelView>();
        view->SetRuntimeData(runtimeData);
        view->SetID(id);
        view->SetButton(button);
        holder->SetActive(true);
        return button;
    };
    // An id that matches no offer hides the button.
    Button* unknown = place("com.pennfold.game.none");
    EXPECT_FALSE(unknown->GetGameObject().ActiveSelf());

    Button* button = place("com.pennfold.game.noads");
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    button->Click();
    EXPECT_EQ(noAds->purchases, 1);
    // The view is already up here, so this checks the OnRefresh route; the fresh button at the end
    // checks the state read when a view is enabled.
    noAds->purchasable = false;
    noAds->OnRefresh.Invoke();
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    // On a later start the bought entry hides the button at its first enabling.
    EXPECT_FALSE(place("com.pennfold.game.noads")->GetGameObject().ActiveSelf());
}

} // namespace
} // namespace ShellTest
