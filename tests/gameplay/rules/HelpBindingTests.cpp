/*
 * Tests when the player may use a help, what the help buttons show, and what using a help does to
 * the freeze time, the undo stack, the payment callback and the pause. The fixture adds a tutorial
 * service to the level flow fixture and starts a level. Tests then change the tutorial flags, the
 * runtime data or the board, and ask the controller for the outcome. The controller reads the
 * flags through the shared tutorial data, so swapping the service there takes effect without a new
 * controller.
 */
#include "LevelFlowTestSupport.h"

#include "modules/tutorial/TutorialManager.h"

namespace LevelFlowUnit {

// The level's first map is playing; the tutorial service is registered with every help
// tutorial done unless a test clears a flag.
class HelpBinding : public LevelFlowFixture {
protected:
    // The base SetUp comes first because it creates the session and gives the controller the
    // tutorial data. The level is loaded last, so the flags are already set when play starts.
    void SetUp() override {
        LevelFlowFixture::SetUp();
        tutorialManager = Platform::GameObject::Create("TutorialManager")
                              ->AddComponent<Pennfold::ModuleTutorial::TutorialManager>();
        SetTutorialed(true, true, true);
        tutorials->SetTutorialManager(tutorialManager);
        LoadAndPlay(Model(WithSpareMove(), OneTapWin()));
    }

    // The order undo, freeze, ufo is the same as in the screens' SetHelpButtonsActive. All three
    // are plain bools, so a swapped pair would compile.
    void SetTutorialed(bool undo, bool freeze, bool ufo) {
        tutorialManager->SetIsTutorialed_Help_Undo(undo);
        tutorialManager->SetIsTutorialed_Help_Freeze(freeze);
        tutorialManager->SetIsTutorialed_Help_UFO(ufo);
    }
    // The pig's walk: one undo step.
    void MovePig() {
        // The pig walks up from (3, 1) and stops at (3, 5), below the fence in row 6. The count
        // must be exactly 1, so this helper works only from an empty undo stack.
        session.Tap(3, 1);
        session.Settle();
        ASSERT_EQ(Pennfold::Gameplay::LERecorder::undoStack().Count(), 1);
    }
    // Gives null when no animal has its position on the cell; the tests use that to see that one
    // has left. Empty entries in the list are skipped.
    Pennfold::Gameplay::MapItem_Animal* AnimalAt(int x, int y) {
        for (const auto& animal : controller().mapGenerator()->mapItem_Animals()) {
            if (animal && animal->curMatrixPosition().x() == x && animal->curMatrixPosition().y() == y) {
                return animal.Get();
            }
        }
        return nullptr;
    }

    Pennfold::ModuleTutorial::TutorialManager* tutorialManager = nullptr;
};

// Each case loads a fresh level, prepares the board while it is playing, then forces the state and
// asks for one help. Most cases differ from a passing one in a single condition, so a failure
// points at that condition.
TEST_F(HelpBinding, AvailabilityFollowsTheStateTheTutorialFlagsAndTheBoard) {
    enum class Setup { None, UndoStep, Frozen, BoosterPicked, NoTutorialManager };
    struct Case {
        const char* name;
        HelpType help;
        GameController_State state;
        bool tutorialed;
        Setup setup;
        bool expected;
    };
    const GameController_State playing = GameController_State::playing;
    const Case cases[] = {
        {"undo with a step", HelpType::undo, playing, true, Setup::UndoStep, true},
        {"undo with an empty stack", HelpType::undo, playing, true, Setup::None, false},
        {"undo before its tutorial", HelpType::undo, playing, false, Setup::UndoStep, false},
        {"undo without a tutorial service", HelpType::undo, playing, true, Setup::NoTutorialManager, false},
        {"undo while an animal walks", HelpType::undo, GameController_State::waitForAnimal, true, Setup::UndoStep,
         false},
        {"undo in pause", HelpType::undo, GameController_State::pause, true, Setup::UndoStep, false},
        {"add time without tutorials", HelpType::addTime, playing, false, Setup::None, true},
        {"add time after the loss", HelpType::addTime, GameController_State::lose, true, Setup::None, false},
        {"freeze", HelpType::freezeTime, playing, true, Setup::None, true},
        {"freeze while frozen", HelpType::freezeTime, playing, true, Setup::Frozen, false},
        {"freeze before its tutorial", HelpType::freezeTime, playing, false, Setup::None, false},
        {"ufo", HelpType::removeItem, playing, true, Setup::None, true},
        {"ufo with a board booster picked", HelpType::removeItem, playing, true, Setup::BoosterPicked, false},
        {"ufo before its tutorial", HelpType::removeItem, playing, false, Setup::None, false},
        {"ufo while waiting for a target", HelpType::removeItem, GameController_State::waitForUFO, true, Setup::None,
         false},
        {"revive", HelpType::revive, playing, true, Setup::None, false},
    };
    // The spare-move board with a ufo item added at (4, 4), which a tap can pick as the current
    // booster.
    const Board withBooster = Board(5, 7)
                                  .Fence(1, 3, Id::GateUp)
                                  .Fence(1, 6)
                                  .Item(1, 1, Id::Cow(Id::Up, 1))
                                  .Fence(3, 6)
                                  .Item(3, 1, Id::Pig(Id::Up, 1))
                                  .Item(4, 4, Id::Ufo);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again for each case keeps undo steps and a picked booster from reaching the next
        // one.
        LoadAndPlay(Model(c.setup == Setup::BoosterPicked ? withBooster : WithSpareMove(), OneTapWin()));
        SetTutorialed(c.tutorialed, c.tutorialed, c.tutorialed);
        tutorials->SetTutorialManager(c.setup == Setup::NoTutorialManager ? nullptr : tutorialManager);
        if (c.setup == Setup::UndoStep) {
            MovePig();
        } else if (c.setup == Setup::Frozen) {
            data->SetIsFreezeTime(&controller(), true);
        } else if (c.setup == Setup::BoosterPicked) {
            session.Tap(4, 4);
            ASSERT_NE(controller().curBooster(), nullptr);
        }
        // The state is forced only after the setup, because the taps above need a board in play.
        SetState(c.state);
        EXPECT_EQ(controller().GetHelpable(c.help), c.expected);
        // The runtime data is shared by all cases, so a freeze left on would spoil the later ones.
        data->SetIsFreezeTime(&controller(), false);
    }
}

TEST_F(HelpBinding, TheHelpButtonsFollowTheTutorialFlagsOnceModelsAreHandedOver) {
    // Without a list of help models there is nothing to refresh.
    controller().DoRefreshHelpModel();
    EXPECT_FALSE(screens->helpButtons.has_value());

    // The hand-over holds no models, yet it is enough for the refreshes below to reach the
    // screens.
    controller().OnHelpModelsChanged({});
    SetTutorialed(true, false, true);
    controller().DoRefreshHelpModel();
    EXPECT_EQ(screens->helpButtons, (std::vector<bool>{true, false, true}));
    // Without a tutorial service no help counts as taught, so all three buttons go off although
    // the flags themselves are unchanged.
    tutorials->SetTutorialManager(nullptr);
    controller().DoRefreshHelpModel();
    EXPECT_EQ(screens->helpButtons, (std::vector<bool>{false, false, false}));
}

TEST_F(HelpBinding, AFreezeRestartsItsTimeInsteadOfAddingToIt) {
    ASSERT_TRUE(controller().UseHelp(HelpType::freezeTime));
    // The 10 seconds are helpFreezeTime from the fixture's level row.
    EXPECT_FLOAT_EQ(data->curFreezeTime(), 10.0f);
    RunFor(1.0);
    // The time is counted down in frames, so the result is compared with a small tolerance.
    EXPECT_NEAR(data->curFreezeTime(), 9.0f, 1e-3f);
    // Not available while it runs; applied anyway, it starts over.
    EXPECT_FALSE(controller().GetHelpable(HelpType::freezeTime));
    // DoHelp applies the help without the availability check that has just refused it. Adding to
    // the time would give about 19 here; restarting gives 10.
    EXPECT_TRUE(controller().DoHelp(HelpType::freezeTime));
    EXPECT_FLOAT_EQ(data->curFreezeTime(), 10.0f);
}

TEST_F(HelpBinding, AnUndoWithAnEmptyStackIsNotPaidForAndOneWithAStepIs) {
    int paid = 0;
    // Counts the calls, so the test sees both a payment that should not happen and one made twice.
    auto pay = [&paid] { ++paid; };
    EXPECT_FALSE(controller().UseHelp(HelpType::undo, pay));
    EXPECT_EQ(paid, 0);

    MovePig();
    ASSERT_NE(AnimalAt(3, 5), nullptr);
    EXPECT_TRUE(controller().UseHelp(HelpType::undo, pay));
    EXPECT_EQ(paid, 1);
    // The undo has to play out before the pig can be found on its old cell.
    session.Settle();
    EXPECT_NE(AnimalAt(3, 1), nullptr);
    // The only step has been used up, so the undo is refused again.
    EXPECT_FALSE(controller().GetHelpable(HelpType::undo));
}

TEST_F(HelpBinding, APauseWhileTheUFOWaitsForItsTargetResumesToThatWait) {
    ASSERT_TRUE(controller().UseHelp(HelpType::removeItem));
    EXPECT_EQ(State(), GameController_State::waitForUFO);
    controller().DoPause();
    // The second pause must not replace the remembered state: if it stored the pause itself, play
    // would resume to a pause and not to the wait.
    controller().DoPause();
    controller().DoPlay();
    EXPECT_EQ(State(), GameController_State::waitForUFO);

    // The target taken during a later pause: play resumes normally afterwards.
    session.Tap(3, 1);
    controller().DoPause();
    // Frames go on during the pause, and the removal that the tap began finishes in them, so the
    // pig is gone before play resumes.
    RunFor(5.0);
    EXPECT_EQ(AnimalAt(3, 1), nullptr);
    controller().DoPlay();
    EXPECT_EQ(State(), GameController_State::playing);
}

} // namespace LevelFlowUnit
