#include "LevelFlowFixture.h"

#include "modules/help/HelpModel.h"
#include "modules/tutorial/TutorialManager.h"
#include "platform/sdk/analytics/Analytics.h"
#include "services/analytics/AnalyticHelper.h"
#include "shell/screens/UILoading.h"

namespace LevelFlowTest {

// Notes what the loading screen's bar function reads when "session_start" is sent.
class LoadingWatchingAnalytics : public Sdk::FakeAnalytics {
public:
    Result LogEvent(const std::string& name, const Sdk::EventParameters& parameters) override {
        if (name == "session_start") {
            auto* loading = GUIManager::instance()->GetGUI<UILoading>(GUIName::UILoadingHandler);
            loadingShown = Shown(GUIName::UILoadingHandler);
            loadingProgress = loading != nullptr && loading->data() ? loading->data()->GetProgress() : -1;
        }
        return FakeAnalytics::LogEvent(name, parameters);
    }
    static bool Shown(int index) { return GUIManager::instance()->IsShowed(index); }

    bool loadingShown = false;
    float loadingProgress = -1;
};

// The game's own catalogue (not a counting stand-in) over a fake analytics kit, on level 1's
// first map with a move to undo and the undo and freeze help buttons shown.
class LevelAnalytics : public LevelFlowFixture {
protected:
    void SetUp() override {
        LevelFlowFixture::SetUp();
        Sdk::Analytics::SetCurrent(kit);
        Start(OptionsFor({{100, 30, OneTapWinWithSpareMove(), OneTapWin()}}));
        ASSERT_TRUE(StepUntil([this] { return game->IsStartupDone(); }));
        ASSERT_NE(dynamic_cast<Pennfold::ModuleAnalytic::AnalyticHelper*>(
                      Assets().analyticHelperRuntimeData->curAnalyticHelper()),
                  nullptr);
        GameObject* object = GameObject::Create("TutorialManager");
        DontDestroyOnLoad(*object);
        auto* tutorial = object->AddComponent<Pennfold::ModuleTutorial::TutorialManager>();
        tutorial->SetIsTutorialed_Help_Undo(true);
        tutorial->SetIsTutorialed_Help_Freeze(true);
        Assets().tutorialRuntimeData->SetTutorialManager(tutorial);
        PlayFromHome();
        sentWhilePlaying = Sent();
    }
    // The events the kit got since the last call, as "name level_ID".
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const auto& event : kit->Sent()) {
            std::string text = event.name;
            for (const auto& parameter : event.parameters) {
                if (parameter.name == "level_ID") {
                    text += " " + std::get<std::string>(parameter.value);
                }
            }
            sent.push_back(text);
        }
        kit->ClearSent();
        return sent;
    }

    std::shared_ptr<LoadingWatchingAnalytics> kit = std::make_shared<LoadingWatchingAnalytics>();
    // What the kit got from Play to the first map's start.
    std::vector<std::string> sentWhilePlaying;
};

TEST_F(LevelAnalytics, TheSessionStartsWhenTheLoadingBarStandsAtOne) {
    EXPECT_EQ(sentWhilePlaying, (std::vector<std::string>{"level_start 1-1", "session_start"}));
    EXPECT_TRUE(kit->loadingShown);
    EXPECT_EQ(kit->loadingProgress, 1.0f);
}

TEST_F(LevelAnalytics, AHelpUsedSendsItsUseAndOneTappedWithNoneLeftSendsItsAdvertisementEvent) {
    TapAnimalAt(3, 1);
    ASSERT_TRUE(StepUntil([] { return HasAnimalAt(3, 5) && State() == GameController_State::playing; }, 200));
    kit->ClearSent();

    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo");
    Steps(50);
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpFreeze");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"use_undo 1-1", "use_freeze 1-1"}));

    TapAnimalAt(3, 1);
    ASSERT_TRUE(StepUntil([] { return HasAnimalAt(3, 5) && State() == GameController_State::playing; }, 200));
    kit->ClearSent();
    auto undo = Help(HelpType::undo);
    undo->AddHelp(-undo->helpCount());
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo");
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHelp_GetHelpHandler); }, 50));
    EXPECT_EQ(Sent(), std::vector<std::string>{"use_undo_ads 1-1"});

    // No event for the add-time help, with or without a count.
    auto addTime = Help(HelpType::addTime);
    addTime->UseHelp();
    addTime->AddHelp(-addTime->helpCount());
    addTime->UseHelp();
    Steps(5);
    EXPECT_EQ(Sent(), std::vector<std::string>{});
}

} // namespace LevelFlowTest
