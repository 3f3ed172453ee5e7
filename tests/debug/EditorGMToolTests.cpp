/*
 * Works the debug panel as a user would and checks the effect on services, log, widgets and saved
 * record. OpenHost builds the host over a set of assets and opens it; Widget and Click then find
 * entries by object name under the panel's content. The assets carry the runtime data that the
 * buttons act on, so the coin and level tests start their service and put it there before the
 * panel is used. A button whose service is absent must do nothing. Slides and fades need frames
 * stepped before their result is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "debug/DebugLogService.h"
#include "debug/DebugRuntimeData.h"
#include "debug/DebugUI_SetActive.h"
#include "debug/EditorGMTool.h"
#include "debug/GMTool2.h"
#include "debug/UIBuildNumber.h"
#include "debug/panel/GmCommandActionable.h"
#include "debug/scene/DebugToolScene.h"
#include "modules/currency/CurrencyConfigDatabase.h"
#include "modules/currency/CurrencyManager.h"
#include "modules/currency/CurrencyRuntimeData.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/debug/DebugTestSupport.h"
#include "tests/gameplay/manager/LevelManagerTestSupport.h"
#include "tests/modules/ModulesTestSupport.h"

namespace {

using Platform::GameObject;
using Tovrik::ModuleGMTool2::DebugToolAssets;
using Tovrik::ModuleGMTool2::DebugToolScene;
using Tovrik::ModuleGMTool2::EditorGMTool;
using Tovrik::ModuleGMTool2::GMTool2;

constexpr const char* Content = "EditorGMTool/Panel/Content";

// Builds the game's host with its panel and opens it, as the tap code does.
GMTool2* OpenHost(const std::shared_ptr<DebugToolAssets>& assets) {
    GMTool2* host = DebugToolScene::BuildHost(assets);
    host->ActiveGMTool2(true);
    return host;
}

// The name must be the object's exact name, odd spellings included, as in "Substract 100 coins".
GameObject& Widget(GMTool2& host, const std::string& name) {
    GameObject* found = host.GetGameObject().Find(std::string(Content) + "/" + name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

void Click(GMTool2& host, const std::string& name) { Widget(host, name).GetComponent<Platform::Button>()->Click(); }

EditorGMTool& Editor(GMTool2& host) {
    return *host.GetGameObject().Find("EditorGMTool")->GetComponent<EditorGMTool>();
}

class EditorGMToolTest : public DebugTesting::DebugFixture {
protected:
    // Brings its own debug runtime data and build number config; coin and level data are absent
    // until a test puts them in.
    std::shared_ptr<DebugToolAssets> assets = std::make_shared<DebugToolAssets>();
};

TEST_F(EditorGMToolTest, ThePanelHoldsElevenButtonsThenTheConsoleThenTheFourSwitches) {
    GMTool2* host = OpenHost(assets);
    GameObject* content = host->GetGameObject().Find(Content);
    ASSERT_NE(content, nullptr);
    // Order counts as well as names. The console is the twelfth child and goes by the name Play
    // Level.
    EXPECT_EQ(ChildNames(*content),
              (std::vector<std::string>{"Invisible Button", "Enable|Disable Main UI", "Add 100 coins",
                                        "Substract 100 coins", "Gameplay-Replay", "Gameplay-Next",
                                        "Gameplay-ForceWin", "Show Ads_ Interstitial", "Show Ads_ Rewarded",
                                        "Show Ads_ Banner", "Hide Ads_ Banner", "Play Level", "Alway Show GMTool2",
                                        "is Skip Tutorial", "is Use Local Time", "is Remote Config"}));
    auto* console = Tovrik::ModuleGMTool2::GmCommandActionable::GMCommandParent();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->dropdown()->Options(), (std::vector<std::string>{"NONE", "1. Play Level"}));
    // Option 0 is NONE, so 1 is the first real command; choosing it makes the input field hint at
    // the argument it takes.
    console->dropdown()->Choose(1);
    EXPECT_EQ(console->inputField()->Placeholder(), "level");
    // The host hands out the panel's record.
    EXPECT_EQ(host->gmData(), Editor(*host).gmData());
}

TEST_F(EditorGMToolTest, GameplayAndAdvertisingButtonsDoNothingOutsideTheirScenesAndServices) {
    GMTool2* host = OpenHost(assets);
    Platform::LogCapture log;
    for (const char* name : {"Gameplay-Replay", "Gameplay-Next", "Gameplay-ForceWin", "Show Ads_ Interstitial",
                             "Show Ads_ Rewarded", "Show Ads_ Banner", "Hide Ads_ Banner", "Add 100 coins"}) {
        // The coin button belongs here too, since this fixture's assets hold no coin service.
        Click(*host, name);
    }
    // A click returns nothing to check, so the log is searched for the line of a failed handler.
    EXPECT_FALSE(log.Contains("Error Invoke"));
}

TEST_F(EditorGMToolTest, HidingTheMainInterfaceTwiceRestoresItAndLogsEachCall) {
    GMTool2* host = OpenHost(assets);
    GameObject* topBar = nullptr;
    {
        // The batch ends only after the component has been given its runtime data, so it is wired
        // before the scope closes.
        Platform::ActivationBatch batch; // as a screen template builds it
        topBar = GameObject::Create("TopBar");
        topBar->AddComponent<Tovrik::DebugTool::DebugUI_SetActive>()->SetDebugRuntimeData(assets->debugRuntimeData);
    }
    Platform::LogCapture log;

    Click(*host, "Enable|Disable Main UI");
    EXPECT_FALSE(topBar->ActiveSelf());
    EXPECT_TRUE(assets->debugRuntimeData->isDisableMainUI());
    Click(*host, "Enable|Disable Main UI");
    EXPECT_TRUE(topBar->ActiveSelf());
    // Each click logs the toggle and then the value it sets: two toggles, one True and one False.
    EXPECT_EQ(log.Count("[General] ToggleDisableMainUI"), 2);
    EXPECT_EQ(log.Count("[General] SetIsDisableMainUI:True"), 1);
    EXPECT_EQ(log.Count("[General] SetIsDisableMainUI:False"), 1);

    // The same value again is logged but raises nothing.
    int raised = 0;
    assets->debugRuntimeData->OnIsDisableMainUIChanged.Add([&](bool) { ++raised; });
    assets->debugRuntimeData->SetIsDisableMainUI(false);
    EXPECT_EQ(raised, 0);
    // One of the two lines comes from the second click, the other from the direct call above.
    EXPECT_EQ(log.Count("[General] SetIsDisableMainUI:False"), 2);
}

TEST_F(EditorGMToolTest, TheDebugButtonSlidesThePanelAndTheInvisibleButtonFadesIt) {
    GMTool2* host = OpenHost(assets);
    auto* panel = host->GetGameObject().Find("EditorGMTool/Panel")->GetComponent<Platform::RectTransform>();
    GameObject* debugButton = host->GetGameObject().Find("EditorGMTool/BtnGMTool");
    // The panel slides by its pivot: x is 0 while it is away and 1 while it is shown.
    EXPECT_FLOAT_EQ(panel->Pivot().x, 0);

    debugButton->GetComponent<Platform::Button>()->Click();
    // Gives the slide 15 frames, 0.25 s, to reach its end.
    Frames(15);
    EXPECT_FLOAT_EQ(panel->Pivot().x, 1);
    EXPECT_TRUE(Editor(*host).isShowPanel());

    Click(*host, "Invisible Button");
    // The fade gets longer than the slide: 40 frames, about 0.67 s.
    Frames(40);
    EXPECT_FLOAT_EQ(debugButton->GetComponent<Platform::Image>()->Alpha(), 0);
    // Still tappable while invisible.
    debugButton->GetComponent<Platform::Button>()->Click();
    Frames(15);
    // Back at 0, so the click was taken although the button's image has an alpha of 0.
    EXPECT_FLOAT_EQ(panel->Pivot().x, 0);
}

TEST_F(EditorGMToolTest, TheBuildLabelReadsVersionAndBuildNumber) {
    EXPECT_EQ(Tovrik::GMTool2::UIBuildNumber::LabelText("1.2.3", "45"), "v1.2.3(45)");
    // The version is shared by the whole process, so it is kept here and put back at the end.
    const std::string version = Platform::Application::Version();
    Platform::Application::SetVersion("1.2.3");
    // Set before the panel is built, so the label finds the number when it makes its text.
    assets->buildNumberConfig->SetBuildNumber("45");
    GMTool2* host = OpenHost(assets);
    Frames(1);
    EXPECT_EQ(host->GetGameObject().Find("EditorGMTool/Panel/BuildNumber")->GetComponent<Platform::Text>()->GetText(),
              "v1.2.3(45)");
    Platform::Application::SetVersion(version);
}

TEST_F(EditorGMToolTest, TheOnScreenLogPutsTheNewestLineFirst) {
    using Velloc::Services::DebugLogService;
    GMTool2* host = OpenHost(assets);
    Frames(1);
    DebugLogService::Log("A");
    DebugLogService::Log("B");
    DebugLogService::LogError("C");
    auto* label = host->GetGameObject().Find("EditorGMTool/Panel/Log")->GetComponent<Platform::Text>();
    // Every new line goes in front of the text with its own line break, so A, B, C reads C, B, A.
    // Only the error carries a colour tag here, and PlainText gives the same text without it.
    EXPECT_EQ(label->GetText(), "<color=red>C</color>\nB\nA\n");
    EXPECT_EQ(label->PlainText(), "C\nB\nA\n");
    DebugLogService::LogWarning("D");
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // warning is the first line.
    EXPECT_EQ(DebugLogService::instance()->contentStr().rfind("<color=yellow>D</color>\n", 0), 0u);
}

TEST_F(EditorGMToolTest, TheOnScreenLogWithoutALabelTakesNothing) {
    using Velloc::Services::DebugLogService;
    // Made on its own instead of by the panel, so it has no label: it stays disabled and the line
    // is not even kept in its text.
    auto* service = GameObject::Create("DebugLogService")->AddComponent<DebugLogService>();
    Frames(1);
    DebugLogService::Log("A");
    EXPECT_FALSE(service->isEnable());
    EXPECT_EQ(service->contentStr(), "");
}

// Coins through the panel, with a started coin service.
class EditorCoinsTest : public ModulesTesting::ModulesFixture {
protected:
    // Starts a coin service holding the given amount and puts its runtime data into the assets.
    // Call it before building the host and before coins(), which follows the manager set here.
    void StartCoins(std::int32_t amount) {
        using namespace Pennfold::ModuleCurrency;
        // Replaces the whole list of balances, and must come before Start so that the manager
        // begins with this amount.
        userData->currencyUserData().currencyDatas() = {CurrencyData(CurrencyType::coin, amount)};
        auto runtime = std::make_shared<CurrencyRuntimeData>();
        _manager = GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
        // Coins are allowed both to be added and to be taken away, as the panel has a button for
        // each.
        _manager->SetConfigDatabase(std::make_shared<CurrencyConfigDatabase>(std::vector<CurrencyConfig>{
            CurrencyConfig(CurrencyType::coin, CurrencyAdjustableType::add | CurrencyAdjustableType::substract, 100)}));
        _manager->SetRuntimeData(runtime);
        Start(*_manager);
        assets->currencyRuntimeData = runtime;
    }
    std::int32_t coins() const {
        // Asks the service itself, so the checks do not depend on what the panel displays.
        return _manager->GetCurrencyModel(Pennfold::ModuleCurrency::CurrencyType::coin)->amount();
    }

    std::shared_ptr<DebugToolAssets> assets = std::make_shared<DebugToolAssets>();

private:
    Pennfold::ModuleCurrency::CurrencyManager* _manager = nullptr;
};

TEST_F(EditorCoinsTest, AddingAndSubtractingAHundredCoinsNeverGoesBelowZero) {
    StartCoins(30);
    GMTool2* host = OpenHost(assets);

    // Only 30 coins are there, so taking 100 stops at 0 instead of reaching -70. Two additions
    // then give 200, and the last subtraction, now fully covered, leaves 100.
    Click(*host, "Substract 100 coins");
    EXPECT_EQ(coins(), 0);
    Click(*host, "Add 100 coins");
    Click(*host, "Add 100 coins");
    EXPECT_EQ(coins(), 200);
    Click(*host, "Substract 100 coins");
    EXPECT_EQ(coins(), 100);
    EXPECT_NE(SavedText().find("100"), std::string::npos);
}

TEST_F(EditorCoinsTest, TheHomeZoneShowsOnlyWhileTheToolIsOpenAndAddsItsBoundCoins) {
    StartCoins(0);
    // Differs from the 100 of the panel's button, so the final balance shows which amount was
    // used.
    assets->settings.homeCoinAmount = 250;
    // Built but not opened, unlike OpenHost, because the zone has to be seen hidden first.
    GMTool2* host = DebugToolScene::BuildHost(assets);
    GameObject* home = GameObject::Create("UIHome");
    DebugToolScene::PlaceOnHome(*home, assets);
    GameObject* buttons = home->Find("DebugZone/Buttons");
    ASSERT_NE(buttons, nullptr);
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_EQ(home->Find("GMCombo")->ChildCount(), 4);

    // The zone is already on the home screen, so opening the tool must reach it there and show its
    // buttons.
    host->ActiveGMTool2(true);
    EXPECT_TRUE(buttons->ActiveSelf());
    buttons->Find("BtnAddCoin")->GetComponent<Platform::Button>()->Click();
    EXPECT_EQ(coins(), 250);
}

// Levels through the console, with a started level service of three levels.
class EditorLevelsTest : public LevelManagerTesting::LevelManagerFixture {};

TEST_F(EditorLevelsTest, PlayLevelTakesOneBasedLevelsAndIgnoresNumbersOutsideTheList) {
    StartedManager(3);
    // A reference to the growing record, so levels published later appear in it without asking
    // again.
    std::vector<int>& published = RecordPublished();
    auto assets = std::make_shared<DebugToolAssets>();
    assets->levelModelRuntimeData = _runtime;
    GMTool2* host = OpenHost(assets);
    auto* console = Tovrik::ModuleGMTool2::GmCommandActionable::GMCommandParent();
    ASSERT_NE(console, nullptr);
    console->dropdown()->Choose(1);
    // Types the text into the console and presses its button, as a user would.
    auto run = [&](const char* typed) {
        console->inputField()->SetText(typed);
        console->button()->Click();
    };

    run("3");
    // Typed levels count from one and published ones from zero, so 3, the last of the three, comes
    // out as 2.
    EXPECT_EQ(published, (std::vector<int>{2}));
    // 0 and -1 lie before the first level and 4 after the last; none is published or moved to the
    // nearest valid level.
    run("0");
    run("4");
    run("-1");
    EXPECT_EQ(published, (std::vector<int>{2}));
    // The direct call counts from one as well: level 1 is published as 0, behind the earlier 2.
    Editor(*host).DoPlayLevel(1);
    EXPECT_EQ(published, (std::vector<int>{2, 0}));
}

} // namespace
