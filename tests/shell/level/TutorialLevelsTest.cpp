/*
 * Plays small boards made for each lesson and compares the tutorial overlay with the state of
 * play: its text, where its hand and ring stand, which items take taps and whether the clock may
 * run. A test picks its level with PlayLevel, reads the overlay through the static helpers and
 * moves the lesson on by taps on animals, highlighted copies or empty space. Game time passes in
 * stepped frames, so waits are turned into frame counts. Parametrised suites run one body over
 * several foods or levels, the last of them on the shipped boards. The game must be started first,
 * since the helpers read the running one.
 */
#include "LevelFlowFixture.h"

#include <string>
#include <vector>

#include "gameplay/items/MapItem_Attachable_Key.h"
#include "gameplay/items/MapItem_Construction_Gate.h"
#include "gameplay/items/MapItem_Obstacle_Animal.h"
#include "gameplay/level/LevelModel.h"
#include "gameplay/manager/LevelManager.h"
#include "modules/help/HelpModel.h"
#include "modules/tutorial/TutorialManager.h"
#include "shell/screens/UIGameWin.h"
#include "shell/screens/UITutorial.h"

namespace LevelFlowTest {
namespace {

using Pennfold::Gameplay::MapItem_Animal;
using Pennfold::ModuleTutorial::TutorialManager;

namespace More {
inline constexpr int GateDown = 51; // TopToBottom: its lane is the column above it
inline constexpr int FoodHorse = 22;
} // namespace More

// Seconds of game time as frames of the fixture's step.
constexpr int FramesOf(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a quotient just below a whole number does not
    // lose one. With a Frame of 0.02, for example, 0.6 seconds would be 30 frames.
    return static_cast<int>(seconds / Frame + 0.5);
}

// The real game with the tutorial service running its scripts, on level lists of the test's own.
class TutorialLevels : public LevelFlowFixture {
protected:
    // Set in the constructor, which runs before SetUp, so the fixture already knows it when it
    // builds the game.
    TutorialLevels() { withTutorials = true; }

    // Plays the first map of level `number`; the levels before it are plain one-tap boards.
    void PlayLevel(int number, const TestLevel& level) {
        // For level 8 this makes seven filler levels, and the tested one lands at index 7. The
        // number must be at least 1, since the count is converted to an unsigned type.
        std::vector<TestLevel> levels(static_cast<std::size_t>(number - 1),
                                      TestLevel{100, 30, OneTapWin(), OneTapWin()});
        levels.push_back(level);
        StartToHome(levels);
        // The level is made current before play starts from home, so the fillers are skipped and
        // not played.
        auto& models = Assets().levelModelRuntimeData->allLevelModels();
        Assets().levelModelRuntimeData->levelManager()->SetCurLevelModel(
            models[static_cast<std::size_t>(number - 1)].get());
        PlayFromHome();
    }
    // Tests that stay on the first map need not give a second; it is then a board won by one tap.
    static TestLevel Level(Board map1, Board map2 = OneTapWin()) {
        return TestLevel{100, 30, std::move(map1), std::move(map2)};
    }

    static TutorialManager& Tutorial() { return *Assets().tutorialRuntimeData->tutorialManager(); }
    static UITutorial* Overlay() {
        return GUIManager::instance()->GetGUI<UITutorial>(GUIName::UITutorialHandler);
    }
    static bool OverlayShown() { return Shown(GUIName::UITutorialHandler); }
    // Gives "" both for a hidden overlay and for a step without text. Where the difference
    // matters, a test checks OverlayShown or looks at the optional text itself.
    static std::string OverlayText() {
        const auto& data = Overlay() != nullptr ? Overlay()->data() : nullptr;
        return OverlayShown() && data && data->tutorialText() ? *data->tutorialText() : "";
    }
    static bool ClockAllowed() { return Data().isAllowTimer(); }
    // The items that alone may be tapped at the moment, in the order the game holds them. An empty
    // list means that nothing is held back, not that nothing can be tapped.
    static std::vector<Pennfold::Gameplay::MapItemBase*> Filter() {
        std::vector<Pennfold::Gameplay::MapItemBase*> items;
        for (const auto& item : Data().mapItemClickable()) {
            items.push_back(item.Get());
        }
        return items;
    }
    // Positions are floats that may have been worked out in different ways, so they are compared
    // within a thousandth of a unit and not for equality.
    static bool Near(const Vector3& a, const Vector3& b) { return (a - b).Length() < 1e-3f; }
    // Where the shown step puts its hand and ring, in the world.
    static std::optional<Vector3> Hand() {
        // A hidden overlay has no hand, whatever position its data may still hold. An empty result
        // while it is shown means that the step points at nothing.
        return OverlayShown() ? Overlay()->data()->handWPos() : std::nullopt;
    }
    static std::optional<Vector3> Ring() {
        return OverlayShown() ? Overlay()->data()->zoomWPos() : std::nullopt;
    }
    static bool HandOn(const MapItem_Animal* animal) {
        return Hand() && Near(*Hand(), animal->GetCenterPos());
    }
    static void TapEmptySpace() { TapOn<UITutorial>(GUIName::UITutorialHandler, "EmptySpace"); }
    // The overlay puts copies of the highlighted buttons under HighLightBG with the names of the
    // originals, so the same name finds the button in the game and its copy here.
    static void TapCopy(const std::string& name) {
        TapOn<UITutorial>(GUIName::UITutorialHandler, "HighLightBG/" + name);
    }
    static Pennfold::Gameplay::MapGenerator& Generator() { return *Controller()->mapGenerator(); }
};

// --- Level 1 ----------------------------------------------------------------------------------

// Three cows A, B, C in board order on the bottom row, each below its own barn.
Board ThreeBarns() {
    Board board(5, 7);
    for (int x : {0, 2, 4}) {
        // In each used column the cow stands at y 0, with the gate at y 3 and the closing fence at
        // y 6 ahead of it. The columns do not cross, so the cows can go in any order.
        board.Fence(x, 3, Id::GateUp).Fence(x, 6).Item(x, 0, Id::Cow(Id::Up, 1));
    }
    return board;
}

TEST_F(TutorialLevels, LevelOnePointsFromAnimalToAnimalAfterFiveIdleSecondsAndStartsAgainOnMapTwo) {
    // The lesson should hold everything but cow A: the hand is on it, the filter has it alone, the
    // clock stands still and the overlay cannot simply be closed.
    PlayLevel(1, Level(ThreeBarns()));
    MapItem_Animal* a = AnimalAt(0, 0);
    MapItem_Animal* b = AnimalAt(2, 0);
    MapItem_Animal* c = AnimalAt(4, 0);
    EXPECT_EQ(OverlayText(), "Tap all animals one by one and help them go to the barn");
    EXPECT_TRUE(HandOn(a));
    EXPECT_EQ(Filter(), (std::vector<Pennfold::Gameplay::MapItemBase*>{a}));
    EXPECT_FALSE(ClockAllowed());
    EXPECT_FALSE(Overlay()->data()->isAllowClose());

    // Only the pointed animal takes the tap.
    TapAnimalAt(2, 0);
    // A few frames pass so that a tap wrongly let through would have time to move the cow.
    Steps(5);
    EXPECT_TRUE(HasAnimalAt(2, 0));
    EXPECT_TRUE(OverlayShown());

    // The first round taps A and expects the hand on B; the second taps B and expects it on C. The
    // animal to tap comes from the filter, so the test follows the lesson's own choice.
    for (MapItem_Animal* next : {b, c}) {
        const Vector3 at = next->GetCenterPos();
        TapAnimalAt(Filter().front()->curMatrixPosition().x(), 0);
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(ClockAllowed());
        EXPECT_TRUE(Filter().empty());
        // The two waits close in on the five seconds: still hidden after 4.8, shown after 5.2.
        Steps(FramesOf(4.8));
        EXPECT_FALSE(OverlayShown());
        Steps(FramesOf(0.4));
        ASSERT_TRUE(OverlayShown());
        EXPECT_TRUE(Hand() && Near(*Hand(), at));
        EXPECT_FALSE(ClockAllowed());
    }
    // The last animal walks in: the map is won, and the only step left is the win screen's.
    TapAnimalAt(4, 0);
    ASSERT_TRUE(StepToWinScreen());
    // Longer than the five idle seconds, so if the idle count were still running after the win,
    // its step would have shown up in place of the win screen's.
    Steps(FramesOf(6));
    EXPECT_EQ(OverlayText(), "Tap to here to continue playing");
    EXPECT_TRUE(Tutorial().isTutorialed_UIGameWin());

    // The copy keeps the continue button's action.
    TapCopy("BtnContinue");
    EXPECT_FALSE(OverlayShown());
    ASSERT_TRUE(StepToPlaying());
    ASSERT_EQ(LevelName(), "Level 1-2");
    Steps(2);
    // On map two the lesson begins at once with the first animal, without an idle wait.
    EXPECT_TRUE(HandOn(AnimalAt(1, 1)));

    // The win tutorial is given once.
    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    EXPECT_FALSE(OverlayShown());
}

// --- Level 2 ----------------------------------------------------------------------------------

// A cow facing a fence with its barn behind it: it walks ahead, then backwards into the barn.
Board ReverseIntoBarn() {
    // The fence at y 7 stops the first walk after one cell, from (1, 5) to (1, 6). The way back
    // leads through the gate at y 3 into the barn that the fence at y 0 closes.
    return Board(3, 8).Fence(1, 7).Item(1, 5, Id::Cow(Id::Up, 2)).Fence(1, 3, More::GateDown).Fence(1, 0);
}

TEST_F(TutorialLevels, LevelTwoPointsAtTheSameAnimalAgainForTheReverseMoveThenTheUndoHelp) {
    PlayLevel(2, Level(ReverseIntoBarn(), OneTapWinWithSpareMove()));
    MapItem_Animal* cow = AnimalAt(1, 5);
    ASSERT_TRUE(OverlayShown());
    // The first step has only a hand. An optional without a value is checked here, because
    // OverlayText would give the same "" for an overlay that is hidden.
    EXPECT_EQ(Overlay()->data()->tutorialText(), std::nullopt);
    EXPECT_TRUE(HandOn(cow));
    EXPECT_FALSE(ClockAllowed());

    TapAnimalAt(1, 5);
    EXPECT_FALSE(OverlayShown());
    // Half a second after the tap the same animal, and only it, is pointed at again.
    EXPECT_EQ(Filter(), (std::vector<Pennfold::Gameplay::MapItemBase*>{cow}));
    Steps(FramesOf(0.6));
    EXPECT_EQ(OverlayText(), "The animals can move in reverse, try it");
    EXPECT_TRUE(HandOn(cow));
    // The flag is set when the step is shown, not when the player has followed it.
    EXPECT_TRUE(Tutorial().isTutorialed_Animal_Reversed());
    EXPECT_TRUE(HasAnimalAt(1, 6));

    TapAnimalAt(1, 6);
    ASSERT_TRUE(StepToWinScreen());
    // The lesson is over: a later run shows nothing of it.
    Tutorial().SetIsTutorialed_UIGameWin(true);
    // Any overlay left over from the win is hidden first; otherwise the check below could not tell
    // it from a lesson that had started again.
    GUIManager::instance()->HideGUI(GUIName::UITutorialHandler);
    Tutorial().DoTutorialLevel(2).Forget();
    EXPECT_FALSE(OverlayShown());

    // Map 2: the Undo help, whose copy only closes the tutorial, even with nothing to undo and
    // none left (the button itself would offer to get one).
    Help(HelpType::undo)->AddHelp(-Help(HelpType::undo)->helpCount());
    TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
    ASSERT_TRUE(StepToPlaying());
    Steps(2);
    EXPECT_EQ(OverlayText(), "Use the <Undo> to return to the most recent action");
    EXPECT_TRUE(Overlay()->data()->isAllowClose());
    EXPECT_FALSE(ClockAllowed());
    EXPECT_TRUE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUndo"));
    TapCopy("HelpUndo");
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(Shown(GUIName::UIHelp_GetHelpHandler));
    EXPECT_TRUE(ClockAllowed());
    // Done: the idle re-runs show nothing more.
    Steps(FramesOf(11));
    EXPECT_FALSE(OverlayShown());
}

// --- Levels 3, 9, 15 --------------------------------------------------------------------------

struct NewFoodCase {
    // The flag is kept as a pointer to the getter, so one test body can ask for the done flag that
    // belongs to its own food.
    int foodId;
    const char* text;
    bool (TutorialManager::*flag)() const;
};

class NewFood : public TutorialLevels, public ::testing::WithParamInterface<NewFoodCase> {};

TEST_P(NewFood, TheFirstFoodOfTheBoardIsIntroducedOnce) {
    const NewFoodCase& c = GetParam();
    // Each food is tried on level 3, so the text must follow from the food on the board and not
    // from the level number. The grass added second must not be the one introduced; when both are
    // grass, the ring's place tells them apart.
    PlayLevel(3, Level(OneTapWin().Item(0, 4, c.foodId).Item(2, 5, Id::FoodCow)));
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(OverlayText(), c.text);
    const Vector3 food = Generator().mapItem_Obstacle_Animals().front()->GetTransform().Position();
    EXPECT_TRUE(Ring() && Near(*Ring(), food));
    EXPECT_EQ(Hand(), std::nullopt);
    // The outer brackets are needed: a call binds tighter than the member pointer operator.
    EXPECT_TRUE((Tutorial().*c.flag)());
    // Nothing held: the clock runs and every item takes taps.
    EXPECT_TRUE(ClockAllowed());
    EXPECT_TRUE(Filter().empty());

    TapEmptySpace();
    EXPECT_FALSE(OverlayShown());
    // Another food lesson on the same board finds its first food already introduced and must stay
    // silent.
    Tutorial().DoTutorialLevel(9).Forget();
    EXPECT_FALSE(OverlayShown());
}

INSTANTIATE_TEST_SUITE_P(
    Foods, NewFood,
    ::testing::Values(
        NewFoodCase{Id::FoodCow, "New obstacles [Grass], some animals cannot pass through them.",
                    &TutorialManager::isTutorialed_New_Obstacles_Cow_Food},
        NewFoodCase{Id::FoodPig, "New obstacles [Bag Of Food], some animals cannot pass through them.",
                    &TutorialManager::isTutorialed_New_Obstacles_Pig_Food},
        NewFoodCase{More::FoodHorse, "New obstacles [Fruit Basket], some animals cannot pass through them.",
                    &TutorialManager::isTutorialed_New_Obstacles_Horse_Food}),
    [](const ::testing::TestParamInfo<NewFoodCase>& info) {
        // Test names may hold only letters, digits and underscores, so they are made from the id
        // and not from the text. The horse food, 22, becomes "Food22".
        return "Food" + std::to_string(info.param.foodId);
    });

// --- Levels 6, 12, 17 -------------------------------------------------------------------------

struct EatingCase {
    // The level picks the script, and the animal id is the kind that script must look for.
    int level;
    int animalId;
    const char* text;
    bool (TutorialManager::*flag)() const;
};

class Eating : public TutorialLevels, public ::testing::WithParamInterface<EatingCase> {};

TEST_P(Eating, PointsAtTheFirstAnimalOfItsKindUntilItIsTapped) {
    const EatingCase& c = GetParam();
    // Another kind comes first on the board.
    const int other = c.animalId == Id::Cow(Id::Up, 1) ? Id::Pig(Id::Up, 1) : Id::Cow(Id::Up, 1);
    // The other animal stands at (0, 0), before the target at (1, 1) in board order, so a lesson
    // that just took the first animal would point at the wrong one. The pig plays this part for
    // the cow's case, and a cow does for the pig's and the horse's.
    PlayLevel(
        c.level,
        Level(Board(3, 7).Fence(1, 3, Id::GateUp).Fence(1, 6).Item(1, 1, c.animalId).Item(0, 0, other)));
    MapItem_Animal* target = AnimalAt(1, 1);
    EXPECT_EQ(OverlayText(), c.text);
    EXPECT_TRUE(HandOn(target));
    EXPECT_EQ(Filter(), (std::vector<Pennfold::Gameplay::MapItemBase*>{target}));
    EXPECT_FALSE(ClockAllowed());
    // Already true while the animal still waits for its tap: showing the step is what counts as
    // having given the lesson.
    EXPECT_TRUE((Tutorial().*c.flag)());

    TapAnimalAt(1, 1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(ClockAllowed());
    EXPECT_TRUE(Filter().empty());
}

// The texts are compared letter for letter with what the overlay shows, so each must copy the
// game's wording exactly.
INSTANTIATE_TEST_SUITE_P(Levels, Eating,
                         ::testing::Values(EatingCase{6, Id::Cow(Id::Up, 1), "Use cow to eat grass",
                                                      &TutorialManager::isTutorialed_Animal_Cow_Food},
                                           EatingCase{12, Id::Pig(Id::Up, 1), "Use pig to eat bag of food",
                                                      &TutorialManager::isTutorialed_Animal_Pig_Food},
                                           EatingCase{17, Id::Horse(Id::Up, 1),
                                                      "Use horse to deat fruit basket",
                                                      &TutorialManager::isTutorialed_Animal_Horse_Food}),
                         [](const ::testing::TestParamInfo<EatingCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(TutorialLevels, WithoutAnAnimalOfItsKindTheEatingLessonWaitsForALaterMap) {
    PlayLevel(6, Level(Board(3, 7).Fence(1, 3, Id::GateUp).Fence(1, 6).Item(1, 1, Id::Pig(Id::Up, 1))));
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(ClockAllowed());
    // The flag has to stay unset. If it were set without anything having been shown, the player
    // would miss the lesson on a later map that does have a cow.
    EXPECT_FALSE(Tutorial().isTutorialed_Animal_Cow_Food());
}

// --- Level 8 ----------------------------------------------------------------------------------

// A cow above its barn, whose gate has a red lock; the red key lies free on the board.
Board LockedBarn() {
    // The cow at (1, 6) faces the gate at y 3, and the fence at y 0 closes the barn behind it. The
    // key is in column 3, off the cow's way, so it has to be tapped for itself.
    return Board(5, 8)
        .Item(1, 6, Id::Cow(Id::Down, 2))
        .Fence(1, 3, More::GateDown)
        .Attach(1, 3, Id::LockRed)
        .Fence(1, 0)
        .Attach(3, 6, Id::KeyRed);
}

// Follows the lesson step by step: ring on the lock, tap on the cow, tap on the key, ring on the
// opened lock, closing text. A step shows up a frame or two after the one before it ends, hence
// the short Steps between them.
TEST_F(TutorialLevels, LevelEightWalksFromTheLockedGateToTheClosingTextEvenAcrossAReplay) {
    PlayLevel(8, Level(LockedBarn()));
    auto gate = Generator().mapItem_Gates().front();
    // The position is kept as a value because it is compared again after the key has opened the
    // gate.
    const Vector3 lock = gate->lockPos()->Position();
    EXPECT_EQ(OverlayText(), "The barn is locked, we need to find a key");
    EXPECT_TRUE(Ring() && Near(*Ring(), lock));
    EXPECT_FALSE(ClockAllowed());
    TapEmptySpace();
    Steps(2);
    EXPECT_EQ(OverlayText(), "Use cow to eat grass");

    // A replay while the animal step waits: only the new run goes on, from its first step.
    Controller()->DoReplay();
    ASSERT_TRUE(StepToPlaying());
    Steps(5);
    EXPECT_EQ(OverlayText(), "The barn is locked, we need to find a key");
    TapEmptySpace();
    Steps(5);
    MapItem_Animal* cow = AnimalAt(1, 6);
    ASSERT_EQ(OverlayText(), "Use cow to eat grass");
    EXPECT_TRUE(HandOn(cow));
    // Hand and ring are both on the cow in this step, while the lock's step had the ring on the
    // gate. It cannot be closed on empty space; only the cow's tap ends it.
    EXPECT_TRUE(Ring() && Near(*Ring(), cow->GetCenterPos()));
    EXPECT_FALSE(Overlay()->data()->isAllowClose());
    EXPECT_EQ(Filter(), (std::vector<Pennfold::Gameplay::MapItemBase*>{cow}));
    EXPECT_FALSE(ClockAllowed());

    // The animal's tap lets the clock run from here on.
    TapAnimalAt(1, 6);
    EXPECT_TRUE(ClockAllowed());
    Steps(2);
    // The key takes over as the one item in the filter, though the clock is already running again.
    auto* key = Generator().mapItem_Attachables_Keys().front().Get();
    ASSERT_EQ(OverlayText(), "Use it to open the barn");
    EXPECT_TRUE(Hand() && Near(*Hand(), key->GetTransform().Position()));
    EXPECT_EQ(Filter(), (std::vector<Pennfold::Gameplay::MapItemBase*>{key}));
    Steps(FramesOf(1));
    // A key is not an animal, so its tap is sent straight to its click event.
    Pennfold::Gameplay::MapItem_Attachable_Key::OnKeyClicked.Invoke(key);
    EXPECT_TRUE(Filter().empty());
    Steps(2);
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(Overlay()->data()->tutorialText(), std::nullopt);
    // This step has no text: the ring returns to the place of the lock, now that the gate is open.
    EXPECT_TRUE(Ring() && Near(*Ring(), lock));
    EXPECT_FALSE(gate->isLocked());

    TapEmptySpace();
    Steps(2);
    EXPECT_EQ(OverlayText(), "You can control animals to pick up keys");
    // Unlike the food and eating lessons, this one is marked as given only after its closing text
    // has been dismissed. A run broken off halfway, as by the replay above, therefore starts over.
    EXPECT_FALSE(Tutorial().isTutorialed_Lock());
    TapEmptySpace();
    Steps(5);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(ClockAllowed());
    EXPECT_TRUE(Tutorial().isTutorialed_Lock());
}

TEST_F(TutorialLevels, LevelEightWithoutALockedGateShowsNothingAndTheClockRuns) {
    PlayLevel(8, Level(OneTapWin()));
    Steps(5);
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(ClockAllowed());
    // As nothing was taught, the flag stays unset and the lesson remains open for a map that has a
    // locked gate.
    EXPECT_FALSE(Tutorial().isTutorialed_Lock());
}

// --- The other levels and the help tutorials --------------------------------------------------

// Every kind of item a script looks for, on a board won by one tap on the cow at (1, 1).
Board EverythingOnIt() {
    // The additions stand in columns 0 and 2, so none of them is in column 1 with the cow.
    return OneTapWin()
        .Item(0, 5, Id::FoodCow)
        .Fence(2, 3, Id::GateUp)
        .Attach(2, 3, Id::LockRed)
        .Fence(2, 6)
        .Attach(0, 0, Id::KeyRed)
        .Item(2, 5, Id::Pig(Id::Down, 1));
}

TEST_F(TutorialLevels, LevelsWithoutAScriptRunNothingAndLevelFourShowsTheUFOHelpOnItsSecondMapOnce) {
    // Level 5 has no script of its own, so nothing covers the board and each script can be started
    // by number from here.
    PlayLevel(5, Level(EverythingOnIt(), EverythingOnIt()));
    // Level 4 is in this list because its lesson belongs to the second map; on the first it must
    // do nothing, like the levels without a script.
    for (int level : {5, 7, 10, 11, 13, 16, 18, 30, 4}) {
        SCOPED_TRACE(level);
        Tutorial().DoTutorialLevel(level).Forget();
        Steps(2);
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(ClockAllowed());
        EXPECT_TRUE(Filter().empty());
    }
    // The Undo tutorial already done ends at once without a step.
    Tutorial().SetIsTutorialed_Help_Undo(true);
    int done = 0;
    // The callback must have run by the time the call returns, as no frame is stepped before the
    // count is checked.
    Tutorial().DoTutorial_Help_Undo([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(OverlayShown());

    // Marked as given so that the win screen shows no step over its continue button.
    Tutorial().SetIsTutorialed_UIGameWin(true);
    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
    ASSERT_TRUE(StepToPlaying());
    // The button is still missing on the second map; it is the tutorial that brings it up, as the
    // check after the call shows.
    EXPECT_FALSE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUFO"));
    Tutorial().DoTutorialLevel(4).Forget();
    EXPECT_EQ(OverlayText(), "Use it to remove one obstacle or animal");
    EXPECT_TRUE(Tutorial().isTutorialed_Help_UFO());
    EXPECT_TRUE(IsActive<UIGamePlay>(GUIName::UIGamePlayHandler, "HelpUFO"));
    EXPECT_TRUE(IsActive<UITutorial>(GUIName::UITutorialHandler, "HighLightBG/HelpUFO"));
    EXPECT_FALSE(ClockAllowed());

    // Closed on empty space: the clock runs, and the tutorial no longer listens to help use.
    TapEmptySpace();
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(ClockAllowed());
    Tutorial().DoTutorialLevel(4).Forget();
    EXPECT_FALSE(OverlayShown());
    // The food lesson is used only as an overlay that is open. If the finished UFO tutorial still
    // reacted to a used help, the UFO help below would close it.
    Tutorial().DoTutorialLevel(3).Forget();
    ASSERT_TRUE(OverlayShown());
    Help(HelpType::removeItem)->UseHelp();
    EXPECT_EQ(State(), GameController_State::waitForUFO);
    EXPECT_TRUE(OverlayShown());
}

TEST_F(TutorialLevels, ATapOnTheFreezeCopyUsesTheHelpAndEndsTheTutorial) {
    PlayLevel(14, Level(EverythingOnIt()));
    EXPECT_EQ(OverlayText(), "Use to freeze time for 15 seconds");
    // Read before the tap, so the check does not depend on how many helps a new player starts
    // with.
    const int freezes = Help(HelpType::freezeTime)->helpCount();
    // This copy does use its help, whereas the copy of the Undo button only closes the lesson.
    TapCopy("HelpFreeze");
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(ClockAllowed());
    EXPECT_TRUE(Data().isFreezeTime());
    EXPECT_EQ(Help(HelpType::freezeTime)->helpCount(), freezes - 1);
}

// --- Idle tracking ----------------------------------------------------------------------------

class IdleTracking : public TutorialLevels {
protected:
    // Level 5 starts no script, so the only idle count is the one a test starts. The board has a
    // spare move, which lets an animal walk without winning the map.
    void SetUp() override {
        TutorialLevels::SetUp();
        PlayLevel(5, Level(OneTapWinWithSpareMove()));
        Tutorial().SetIsTutorialed_UIGameWin(true);
    }
    // The counter is captured by reference, so it must live as long as frames are stepped; the
    // tests keep it as a local. It shows not only whether the end came but also how often.
    void Track(int& done, float seconds = 5) {
        Tutorial().DoTrackingPlayerIdle(seconds, [&done] { ++done; }).Forget();
    }
};

TEST_F(IdleTracking, AnAcceptedTapStartsTheCountAgainAFilteredOneDoesNot) {
    int done = 0;
    Track(done);
    Steps(FramesOf(4.9));
    TapAnimalAt(3, 1); // accepted: the pig walks
    // By now 9.7 seconds have passed since the start but only 4.8 since the tap, so a count that
    // the tap had not reset would have ended already. The next 0.4 brings it to 5.2.
    Steps(FramesOf(4.8));
    EXPECT_EQ(done, 0);
    Steps(FramesOf(0.4));
    EXPECT_EQ(done, 1);

    // Only the cow may be tapped from here on, so the pig, now at (3, 5), is held back. The count
    // must then end after 4.9 + 0.3 = 5.2 seconds as if nobody had tapped.
    Controller()->SetMapItemClickable({AnimalAt(1, 1)});
    Track(done);
    Steps(FramesOf(4.9));
    TapAnimalAt(3, 5); // held back by the filter
    Steps(FramesOf(0.3));
    EXPECT_EQ(done, 2);
}

TEST_F(IdleTracking, ANewTrackingOrAMapChangeEndsTheOldOneWithoutItsEnd) {
    int first = 0;
    int second = 0;
    Track(first);
    Steps(FramesOf(2));
    Track(second);
    // The second count is at 5.2 seconds and the first would be at 7.2, so both would have ended
    // by now if the new one had not replaced the old.
    Steps(FramesOf(5.2));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    int beforeMapChange = 0;
    Track(beforeMapChange, 30);
    TapAnimalAt(1, 1);
    ASSERT_TRUE(StepToWinScreen());
    TapOn<UIGameWin>(GUIName::UIGameWinHandler, "Panel/BtnContinue");
    ASSERT_TRUE(StepToPlaying());
    // The 31 seconds on the new map are more than the whole 30 of the count, so it would have
    // ended even if the winning tap had started it again.
    Steps(FramesOf(31));
    EXPECT_EQ(beforeMapChange, 0);
}

// --- The shipped levels ----------------------------------------------------------------------

// What each scripted level of the shipped set shows a new player on the map its lesson is on.
struct ShippedCase {
    // The map is 1 or 2 within the level, since a lesson may wait for the second one.
    int level;
    int map;
    const char* text; // "" for a step without text
};

class ShippedTutorials : public TutorialLevels, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedTutorials, EachLessonFindsWhatItNeedsOnItsShippedBoard) {
    const ShippedCase& c = GetParam();
    StartToHome(std::vector<TestLevel>{});
    auto& models = Assets().levelModelRuntimeData->allLevelModels();
    // The shipped set must reach as far as this level, otherwise the index below would run past
    // the end of the list.
    ASSERT_GE(models.size(), static_cast<std::size_t>(c.level));
    Assets().levelModelRuntimeData->levelManager()->SetCurLevelModel(
        models[static_cast<std::size_t>(c.level - 1)].get());
    PlayFromHome();
    // A lesson of the second map must not show on the first. DoPlayNext goes on without the map
    // being solved.
    if (c.map == 2) {
        EXPECT_FALSE(OverlayShown());
        Controller()->DoPlayNext();
        // The change of map is awaited first, because the first map is itself in play and could be
        // taken for the second.
        ASSERT_TRUE(StepUntil([] { return Data().curLevelSubNumber() == 2; }));
        ASSERT_TRUE(StepToPlaying());
        Steps(2);
    }
    // Asserted before the text is compared: for a step without text the expected "" should come
    // from an overlay that is shown.
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(Overlay()->data()->tutorialText().value_or(""), c.text);
}

// Only levels with a lesson are listed. For level 4 it is looked for on the second map, for the
// others on the first.
INSTANTIATE_TEST_SUITE_P(
    Levels, ShippedTutorials,
    ::testing::Values(
        ShippedCase{1, 1, "Tap all animals one by one and help them go to the barn"}, ShippedCase{2, 1, ""},
        ShippedCase{3, 1, "New obstacles [Grass], some animals cannot pass through them."},
        ShippedCase{4, 2, "Use it to remove one obstacle or animal"},
        ShippedCase{6, 1, "Use cow to eat grass"},
        ShippedCase{8, 1, "The barn is locked, we need to find a key"},
        ShippedCase{9, 1, "New obstacles [Bag Of Food], some animals cannot pass through them."},
        ShippedCase{12, 1, "Use pig to eat bag of food"},
        ShippedCase{14, 1, "Use to freeze time for 15 seconds"},
        ShippedCase{15, 1, "New obstacles [Fruit Basket], some animals cannot pass through them."},
        ShippedCase{17, 1, "Use horse to deat fruit basket"}),
    [](const ::testing::TestParamInfo<ShippedCase>& info) {
        return "Level" + std::to_string(info.param.level);
    });

} // namespace
} // namespace LevelFlowTest
