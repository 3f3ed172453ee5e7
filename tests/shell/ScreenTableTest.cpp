/*
 * Checks the table that ties each screen index to a name, a screen type and a handler type, using
 * a manager the fixture builds afresh for each test. Rows() holds the expected side and the
 * manager supplies the actual one: first the handlers as listed, then the screens as they are
 * shown, stacked and hidden. The later tests cover indices outside the table, the records a screen
 * accepts, and scene loads. Handlers exist from the start, but a screen is made at its first show,
 * so a screen pointer is used only after one.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "ShellFixture.h"
#include "foundation/gui/GUIEnums.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/screens/ScreenHandlers.h"
#include "shell/screens/UIChest.h"
#include "shell/screens/UIChestReward.h"
#include "shell/screens/UIGamePlay.h"
#include "shell/screens/UIGameWin.h"
#include "shell/screens/UIHelp_GetHelp.h"
#include "shell/screens/UIHome.h"
#include "shell/screens/UILoading.h"
#include "shell/screens/UILoading_Soft.h"
#include "shell/screens/UIPause.h"
#include "shell/screens/UIPopupDialog.h"
#include "shell/screens/UIPopupRevive.h"
#include "shell/screens/UIReward_General.h"
#include "shell/screens/UISettings.h"
#include "shell/screens/UIShop.h"
#include "shell/screens/UIShop_Reward.h"
#include "shell/screens/UITutorial.h"

namespace ShellTest {
namespace {

using Velloc::GUI::GUIBase;
using Velloc::GUI::GUIHandlerBase;
using Velloc::GUI::GUIParameter;
using Velloc::GUI::GUIStatus;

using ScreenList = ShellFixture;

// One expected line of the table. The type_info references stay valid for the whole run, since
// typeid refers to objects with static storage duration.
struct Row {
    int index;
    const char* name;
    const std::type_info& screen;
    const std::type_info& handler;
};

const std::vector<Row>& Rows() {
    // Built on the first call and then shared. The tests look handlers up by the GUIName value in
    // each row, not by the row's position in this list.
    static const std::vector<Row> rows{
        {GUIName::UILoadingHandler, "UILoading", typeid(UILoading), typeid(UILoadingHandler)},
        {GUIName::UILoading_SoftHandler, "UILoading_Soft", typeid(UILoading_Soft),
         typeid(UILoading_SoftHandler)},
        {GUIName::UIPopupDialogHandler, "UIPopupDialog", typeid(UIPopupDialog), typeid(UIPopupDialogHandler)},
        {GUIName::UIHomeHandler, "UIHome", typeid(UIHome), typeid(UIHomeHandler)},
        {GUIName::UIGamePlayHandler, "UIGamePlay", typeid(UIGamePlay), typeid(UIGamePlayHandler)},
        {GUIName::UIGameWinHandler, "UIGameWin", typeid(UIGameWin), typeid(UIGameWinHandler)},
        {GUIName::UIPopupReviveHandler, "UIPopupRevive", typeid(UIPopupRevive), typeid(UIPopupReviveHandler)},
        {GUIName::UIPauseHandler, "UIPause", typeid(UIPause), typeid(UIPauseHandler)},
        {GUIName::UISettingsHandler, "UISettings", typeid(UISettings), typeid(UISettingsHandler)},
        {GUIName::UIChestHandler, "UIChest", typeid(UIChest), typeid(UIChestHandler)},
        {GUIName::UIChestRewardHandler, "UIChestReward", typeid(UIChestReward), typeid(UIChestRewardHandler)},
        {GUIName::UIShopHandler, "UIShop", typeid(UIShop), typeid(UIShopHandler)},
        {GUIName::UIShop_RewardHandler, "UIShop_Reward", typeid(UIShop_Reward), typeid(UIShop_RewardHandler)},
        {GUIName::UIHelp_GetHelpHandler, "UIHelp_GetHelp", typeid(UIHelp_GetHelp),
         typeid(UIHelp_GetHelpHandler)},
        {GUIName::UITutorialHandler, "UITutorial", typeid(UITutorial), typeid(UITutorialHandler)},
        {GUIName::UIReward_GeneralHandler, "UIReward_General", typeid(UIReward_General),
         typeid(UIReward_GeneralHandler)},
    };
    return rows;
}

TEST_F(ScreenList, ListsTheSixteenScreensInIndexOrder) {
    // Both sizes are held to GUIName::Count, so a screen added to the count without a handler or a
    // row stops the test here instead of going unchecked.
    ASSERT_EQ(manager->HandlerCount(), GUIName::Count);
    ASSERT_EQ(Rows().size(), static_cast<std::size_t>(GUIName::Count));
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        GUIHandlerBase* handler = manager->HandlerAt(row.index);
        ASSERT_NE(handler, nullptr);
        // On a dereferenced pointer typeid gives the type of the object actually made, and it
        // throws on null, which is why the null check above is an ASSERT.
        EXPECT_EQ(typeid(*handler), row.handler);
        EXPECT_EQ(handler->guiName(), row.name);
        EXPECT_EQ(handler->guiPrefabObj(), std::string("UI/") + row.name);
        EXPECT_EQ(handler->guiManager(), manager);
        EXPECT_EQ(handler->status(), GUIStatus::Invalid); // nothing is made before its first show
    }
    EXPECT_EQ(GUIManager::instance(), manager);
}

// Every index shows its own screen type, each screen's canvas sorts as the table's layers give,
// and each one hides again.
TEST_F(ScreenList, ShowingEveryIndexWorksAndSortsAsListed) {
    LogCapture log;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // The screens are left up as the loop goes on, because the sorting checks below compare
        // canvases across all of them.
        ASSERT_TRUE(manager->ShowGUI(row.index, GUIParameter{}));
        GUIHandlerBase* handler = manager->HandlerAt(row.index);
        EXPECT_EQ(handler->status(), GUIStatus::Showed);
        GUIBase* screen = manager->GetGUI<GUIBase>(row.index);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(typeid(*screen), row.screen);
        EXPECT_TRUE(screen->GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(screen->GetGameObject().Parent(), manager->guiRoot());
        ASSERT_NE(handler->guiCanvas(), nullptr);
    }
    EXPECT_EQ(Problems(log), 0) << Dump(log);

    auto order = [this](int index) { return manager->HandlerAt(index)->guiCanvas()->SortingOrder(); };
    // Bottom to top; within a layer written as a list the order rises along the list.
    const std::vector<std::vector<int>> layers{
        {GUIName::UIHomeHandler, GUIName::UIGamePlayHandler},
        {GUIName::UIPauseHandler, GUIName::UISettingsHandler, GUIName::UIShopHandler,
         GUIName::UIPopupReviveHandler, GUIName::UIHelp_GetHelpHandler, GUIName::UIGameWinHandler,
         GUIName::UIChestHandler},
        {GUIName::UIChestRewardHandler, GUIName::UIShop_RewardHandler, GUIName::UIReward_GeneralHandler},
        {GUIName::UITutorialHandler},
        {GUIName::UILoadingHandler},
        {GUIName::UIPopupDialogHandler},
        {GUIName::UILoading_SoftHandler},
    };
    // The two screens of the lowest layer share one order, so the rising rule does not apply to
    // them.
    EXPECT_EQ(order(GUIName::UIHomeHandler), order(GUIName::UIGamePlayHandler));
    const std::vector<int>& listed = layers[1];
    // Starts at 1 because each entry is compared with the one before it: i = 1 puts Pause below
    // Settings, i = 6 puts GameWin below Chest.
    for (std::size_t i = 1; i < listed.size(); ++i) {
        EXPECT_LT(order(listed[i - 1]), order(listed[i])) << listed[i];
    }
    // Only neighbouring layers are compared, each lower screen with each upper one, which makes 2
    // x 7 = 14 pairs for the first two layers. The comparison is strict and no layer is empty, so
    // layers further apart are then in order as well.
    for (std::size_t layer = 1; layer < layers.size(); ++layer) {
        for (int below : layers[layer - 1]) {
            for (int above : layers[layer]) {
                EXPECT_LT(order(below), order(above)) << below << " below " << above;
            }
        }
    }
    // Only the soft overlay is on top, and it is the topmost canvas drawn.
    EXPECT_TRUE(manager->IsGUIOnTop("UILoading_Soft"));
    EXPECT_FALSE(manager->IsGUIOnTop("UILoading"));
    EXPECT_EQ(Canvas::RootCanvasesTopFirst().front(),
              manager->HandlerAt(GUIName::UILoading_SoftHandler)->guiCanvas());

    // No frame runs between the hide and the status check, so the hide has to be complete when
    // HideGUI returns.
    for (const Row& row : Rows()) {
        manager->HideGUI(row.index, GUIParameter{});
        EXPECT_EQ(manager->HandlerAt(row.index)->status(), GUIStatus::Hidden) << row.name;
    }
    EXPECT_FALSE(manager->anyGUIShowed());
}

TEST_F(ScreenList, BadIndicesAreIgnored) {
    LogCapture log;
    // The values lie on both sides of the valid range: -1 and Count are the nearest misses, the
    // other two lie further out.
    for (int index : {-1, GUIName::Count, GUIName::Count + 7, -100}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(manager->ShowGUI(index, GUIParameter{}));
        manager->HideGUI(index, GUIParameter{});
        EXPECT_FALSE(manager->IsShowed(index));
        EXPECT_EQ(manager->GetGUI<UIHome>(index), nullptr);
        EXPECT_EQ(manager->GetHandler<UIHomeHandler>(index), nullptr);
    }
    // A refused show may not leave an object behind under the root.
    EXPECT_EQ(manager->guiRoot()->ChildCount(), 0);
    EXPECT_FALSE(manager->anyGUIShowed());
    EXPECT_EQ(Dump(log), "");
}

// A record of another screen's type is no record: the screen shows without one.
TEST_F(ScreenList, ScreensTakeTheirOwnRecordOnly) {
    int continued = 0;
    auto record = std::make_shared<UIGameWin::Data>(3, [&] { ++continued; });
    ASSERT_TRUE(manager->ShowGUI(GUIName::UIGameWinHandler, GUIParameter{record}));
    // This pointer is used again after the hide and the second show, which works because a hidden
    // screen is kept and reused.
    UIGameWin* win = manager->GetGUI<UIGameWin>(GUIName::UIGameWinHandler);
    ASSERT_NE(win->data(), nullptr);
    EXPECT_EQ(win->data()->stars(), 3);
    // The first pair of parentheses fetches the callback, the second runs it. Running it directly
    // leaves the screen up, hence the explicit hide below.
    win->data()->onBtnContinueClicked()();
    EXPECT_EQ(continued, 1);

    manager->HideGUI(GUIName::UIGameWinHandler);
    ASSERT_TRUE(
        manager->ShowGUI(GUIName::UIGameWinHandler, GUIParameter{UIChest::Data(nullptr, 4, true, {}, {})}));
    // Null shows two things: the chest record was not taken, and the win record of the first show
    // did not linger.
    EXPECT_EQ(win->data(), nullptr);

    // A record passed by value is copied into the screen.
    ASSERT_TRUE(manager->ShowGUI(GUIName::UIReward_GeneralHandler,
                                 GUIParameter{UIReward_General::Data({{"icon_undo", 1}, {"icon_ufo", 2}})}));
    auto* reward = manager->GetGUI<UIReward_General>(GUIName::UIReward_GeneralHandler);
    ASSERT_NE(reward->data(), nullptr);
    // The temporary record is gone once the show statement ends, so this reads the screen's own
    // copy. Index 1 is the second entry, so the entries have kept their order.
    EXPECT_EQ(reward->data()->iconAmountDict().at(1), (std::pair<std::string, int>{"icon_ufo", 2}));
}

// The manager outlives scene loads, and the screens with it.
TEST_F(ScreenList, ManagerSurvivesSceneLoads) {
    SceneManager::Register("ScreenTableEmpty", [] { GameObject::Create("SceneThing"); });
    manager->ShowGUI(GUIName::UIHomeHandler);
    ASSERT_TRUE(SceneManager::LoadScene("ScreenTableEmpty"));
    Steps(1);
    EXPECT_EQ(GUIManager::instance(), manager);
    EXPECT_TRUE(manager->IsShowed(GUIName::UIHomeHandler));
    EXPECT_NE(manager->GetGUI<UIHome>(GUIName::UIHomeHandler), nullptr);
    // Scenes are registered by name, so the test takes its own entry back at the end.
    SceneManager::Unregister("ScreenTableEmpty");
}

} // namespace
} // namespace ShellTest
