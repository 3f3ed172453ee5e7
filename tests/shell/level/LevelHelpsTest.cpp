/*
 * Checks the helps of a running level: when their buttons show, when a use is accepted and paid,
 * and how more are obtained. The setup enters a map on which the pig can move from (3, 1) to (3,
 * 5) without winning, and the pig's cell then tells whether an undo took place. Help counts and
 * coins are read before and after each action, since a refused or failed one must leave them
 * unchanged.
 */
#include "LevelFlowFixture.h"

#include "modules/help/HelpModel.h"
#include "modules/tutorial/TutorialManager.h"
#include "shell/screens/UIHelp_GetHelp.h"

namespace LevelFlowTest {

// Level 1's first map is playing with a move to undo; the tutorial service says which help
// tutorials are done.
class LevelHelps : public LevelFlowFixture {
protected:
    // The tutorial manager is put in place after the game has started but before play begins, so
    // the first map already opens with the undo and freeze buttons.
    void SetUp() override {
        LevelFlowFixture::SetUp();
        StartToHome({{100, 30, OneTapWinWithSpareMove(), OneTapWin()}});
        GameObject* object = GameObject::Create("TutorialManager");
        // Entering play changes the scene, and the manager has to outlive that change.
        DontDestroyOnLoad(*object);
        tutorial = object->AddComponent<Pennfold::ModuleTutorial::TutorialManager>();
        tutorial->SetIsTutorialed_Help_Undo(true);
        tutorial->SetIsTutorialed_Help_Freeze(true);
        Assets().tutorialRuntimeData->SetTutorialManager(tutorial);
        PlayFromHome();
    }
    void MovePig() {
        TapAnimalAt(3, 1);
        // Waits for the playing state as well as the new cell, so the move is over before a test
        // goes on to use a help.
        ASSERT_TRUE(StepUntil([] { return HasAnimalAt(3, 5) && State() == GameController_State::playing; }, 200));
    }
    static int Count(HelpType type) { return Help(type)->helpCount(); }

    // Kept so that a test can mark further tutorials as done; the component belongs to its game
    // object.
    Pennfold::ModuleTutorial::TutorialManager* tutorial = nullptr;
};

TEST_F(LevelHelps, TheButtonsShowByTutorialAndAHelpIsPaidOnlyWhenItWorks) {
    EXPECT_TRUE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo"));
    EXPECT_TRUE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpFreeze"));
    // The UFO tutorial was not marked as done in the setup, so its button stays hidden.
    EXPECT_FALSE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUFO"));
    const int undos = Count(HelpType::undo);
    ASSERT_GT(undos, 0);

    // Nothing to undo: the button is greyed, and a use asked for anyway is not paid.
    EXPECT_FALSE(Help(HelpType::undo)->isHelpable());
    // Calling the help directly goes round the greyed button, so the help itself has to refuse.
    Help(HelpType::undo)->UseHelp();
    EXPECT_EQ(Count(HelpType::undo), undos);

    MovePig();
    EXPECT_TRUE(Help(HelpType::undo)->isHelpable());
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo");
    // The count drops with the tap, while the pig gets its 50 steps to go back.
    EXPECT_EQ(Count(HelpType::undo), undos - 1);
    Steps(50);
    EXPECT_TRUE(HasAnimalAt(3, 1));
    EXPECT_FALSE(Help(HelpType::undo)->isHelpable());

    const int freezes = Count(HelpType::freezeTime);
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpFreeze");
    EXPECT_EQ(Count(HelpType::freezeTime), freezes - 1);
    EXPECT_TRUE(Data().isFreezeTime());
    // The button takes no tap while frozen.
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpFreeze");
    EXPECT_EQ(Count(HelpType::freezeTime), freezes - 1);

    std::vector<std::string> used;
    for (const std::string& event : analytics->events) {
        // rfind with position 0 matches only at the start of the text, making this a prefix test.
        if (event.rfind("use_", 0) == 0) {
            used.push_back(event);
        }
    }
    // The exact list also shows that the refused undo and the second freeze tap sent no event.
    EXPECT_EQ(used, (std::vector<std::string>{"use_undo 1-1", "use_freeze 1-1"}));
}

TEST_F(LevelHelps, UnderATapFilterAHelpDoesNothingAtAll) {
    MovePig();
    int clicked = 0;
    Data().OnHelpClicked.Add([&clicked](HelpType) { ++clicked; });
    // Only the animal at (1, 1) may be tapped now. The pig has moved, so an undo would otherwise
    // be possible.
    Controller()->SetMapItemClickable({AnimalAt(1, 1)});
    const int undos = Count(HelpType::undo);
    Help(HelpType::undo)->UseHelp();
    // No click event either: the help is refused before its listeners hear of it.
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(Count(HelpType::undo), undos);
    EXPECT_TRUE(HasAnimalAt(3, 5));
}

TEST_F(LevelHelps, GetHelpGrantsOneForCoinsAndNothingForAFailedVideo) {
    MovePig();
    auto undo = Help(HelpType::undo);
    // Adding the negated count brings it to exactly zero, whatever the starting number.
    undo->AddHelp(-undo->helpCount());
    ASSERT_EQ(Count(HelpType::undo), 0);

    // With none left, the tap opens the offer instead of undoing the move.
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo");
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHelp_GetHelpHandler); }, 50));
    ads->showAnswer = Sdk::FakeAdMediation::ShowAnswer::Fail;
    TapOn<UIHelp_GetHelp>(GUIName::UIHelp_GetHelpHandler, "Panel/BtnClaimWithAds");
    Steps(5);
    EXPECT_EQ(Count(HelpType::undo), 0);
    EXPECT_TRUE(HasAnimalAt(3, 5));

    const int coins = Coins();
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo");
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHelp_GetHelpHandler); }, 50));
    TapOn<UIHelp_GetHelp>(GUIName::UIHelp_GetHelpHandler, "Panel/BtnBuyWithCoin");
    EXPECT_EQ(Count(HelpType::undo), 1);
    EXPECT_EQ(Coins(), coins - UIHelp_GetHelp::CoinPrice);
    // Bought, not applied: the next tap uses it.
    EXPECT_TRUE(HasAnimalAt(3, 5));
    Steps(20);
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo");
    EXPECT_EQ(Count(HelpType::undo), 0);
    Steps(50);
    EXPECT_TRUE(HasAnimalAt(3, 1));
}

TEST_F(LevelHelps, TheUFOHelpWaitsForItsTargetAcrossAPauseAndTakesIt) {
    tutorial->SetIsTutorialed_Help_UFO(true);
    // The map is already running, so the helps must be refreshed for the newly finished tutorial
    // to show its button.
    Controller()->DoRefreshHelpModel();
    Steps(2);
    ASSERT_TRUE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUFO"));
    const int ufos = Count(HelpType::removeItem);
    TapOn<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUFO");
    EXPECT_EQ(State(), GameController_State::waitForUFO);
    // This help is paid when the button is tapped, before a target is chosen.
    EXPECT_EQ(Count(HelpType::removeItem), ufos - 1);

    Controller()->DoPause();
    // Play after a pause returns to waiting for the target; going to playing would lose the help
    // already paid for.
    Controller()->DoPlay();
    EXPECT_EQ(State(), GameController_State::waitForUFO);
    TapAnimalAt(3, 1);
    ASSERT_TRUE(StepToPlaying());
    EXPECT_FALSE(HasAnimalAt(3, 1));
    // The map held two animals, so one remains.
    EXPECT_EQ(Controller()->mapGenerator()->mapItem_Animals().size(), 1u);
    EXPECT_EQ(analytics->events.back(), "use_ufo 1-1");
}

TEST_F(LevelHelps, HelpsReadUnavailableOnceTheGameplaySceneIsGone) {
    MovePig();
    EXPECT_TRUE(Help(HelpType::undo)->isHelpable());
    game->DoGoHome().Forget();
    ASSERT_TRUE(StepUntil([] { return Shown(GUIName::UIHomeHandler); }));
    // The help models are still reachable after the controller is gone, so they must answer
    // without it. Undo was usable just before, so its change comes from leaving the level.
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_FALSE(Help(HelpType::undo)->isHelpable());
    EXPECT_FALSE(Help(HelpType::addTime)->isHelpable());
}

} // namespace LevelFlowTest
